#pragma once

#include <functional>
#include <ranges>
#include <vector>

#include "ui/framework/ui_element.h"

namespace wk {

class ListView;
class RecyclingList;

/// The part of `CellList` that does not depend on the type of its cells.
class CellListBase : public Binding {
public:
    int Count() const { return count_; }
    /// Fills the cells in view again from the same rows.
    void Refresh();
    /// Brings a row into view; nothing for a list that does not scroll.
    void ScrollTo(int index);

protected:
    using Filler = std::function<void(ListItem& cell, int index)>;
    /// A kind of row of a list that mixes several: its cell template, the widget its cells get, and how one is filled.
    struct Kind {
        std::string cellName;
        std::function<Ref<ListItem>(const Ref<Node>& cell)> widget;
        Filler fill;
    };

    CellListBase(UIElement* owner, std::string path, std::string cellName);
    void ShowCells(int count, Filler fill);
    void ShowKindsOfCells(int count, std::function<size_t(int index)> kindOf);
    void AddKindOfCell(Kind kind) { kinds_.push_back(std::move(kind)); }
    std::vector<Ref<Node>> ShownNodes() const;
    virtual Ref<ListItem> WidgetOf(const Ref<Node>& cell) const = 0;

private:
    void Resolve() override;
    void Fill(const Ref<Node>& cell, int index);
    void RefreshRecycled();
    void RefreshCopies();
    /// The kind of a row, for a list of several kinds.
    const Kind* KindOf(int index) const;

    std::string cellName_;
    int count_ = 0;
    Filler fill_;
    std::vector<Kind> kinds_;
    std::function<size_t(int index)> kindOf_;
    /// At most one of these two is set. With neither, every row gets a copy of the template.
    Ref<RecyclingList> recycling_;
    Ref<ListView> pooled_;
    Ref<Node> template_;
    std::vector<Ref<Node>> copies_;
};

/// Shows rows of data as cells, in a `List`, `GridList` or `ListView`, or in any `Scroll`, `Row`, `Column` or `Grid`.
/// The container's first child, or the one named `cellName`, is the template of the cells. A member binds its
/// control with the view, so a view needs no step of its own to start an empty list (an `InitArtifactItemList` or
/// `InitCollectionItemList`). The filler given to `Show` is a view's cell callback (its `OnGetItemByIndex`,
/// `OnLoopListGetItemByIndex` or `ListViewUpdateFunc`), and the cells it fills are its `getListItem` widgets.
///
///     CellList<TaskCell> tasks_{this, "Win/taskList"};
///     tasks_.Show(rows);
template <std::derived_from<ListItem> Cell = ListItem>
class CellList : public CellListBase {
public:
    CellList(UIElement* owner, std::string path, std::string cellName = {})
        : CellListBase(owner, std::move(path), std::move(cellName)) {}

    /// Calls `fill(cell, index)` for each cell that comes into view. The scroll position stays.
    template <class F>
    void Show(int count, F fill) {
        ShowCells(count, [fill](ListItem& cell, int index) { fill(static_cast<Cell&>(cell), index); });
    }
    /// Keeps a copy of the rows, and calls `fill(cell, row)`.
    template <std::ranges::range Rows, class F>
    void Show(const Rows& rows, F fill) {
        const auto kept =
            std::make_shared<const std::vector<std::ranges::range_value_t<Rows>>>(rows.begin(), rows.end());
        Show(static_cast<int>(kept->size()), [kept, fill](Cell& cell, int index) { fill(cell, kept->at(index)); });
    }
    /// Keeps a copy of the rows, and calls the cells' `SetItemData`.
    template <std::ranges::range Rows>
    void Show(const Rows& rows) {
        Show(rows, [](Cell& cell, const auto& row) {
            if constexpr (requires { cell.SetItemData(row); }) {
                cell.SetItemData(row);
            } else {
                cell.SetItemData(row, cell.Index());
            }
        });
    }
    void Clear() { ShowCells(0, {}); }

    /// Rows of several kinds in one `List`: each kind names its cell template and gets its own widget and filler.
    ///
    ///     members_.AddKind<MemberCell>("MemberItem", [this](MemberCell& cell, int index) { ... });
    ///     members_.AddKind<ListItem>("DescItem");
    ///     members_.ShowKinds(count, [this](int index) { return index == split ? 1 : 0; });
    template <std::derived_from<Cell> K, class F = std::nullptr_t>
    void AddKind(std::string cellName, F fill = nullptr) {
        Kind kind{
            std::move(cellName), [this](const Ref<Node>& cell) { return owner_.template GetWidget<K>(cell); }, {}};
        if constexpr (!std::is_null_pointer_v<F>) {
            kind.fill = [fill](ListItem& cell, int index) { fill(static_cast<K&>(cell), index); };
        }
        AddKindOfCell(std::move(kind));
    }
    /// `kindOf(index)` is the position of the row's kind among those added.
    void ShowKinds(int count, std::function<size_t(int index)> kindOf) { ShowKindsOfCells(count, std::move(kindOf)); }

    /// The cells that show a row now, in the rows' order.
    std::vector<Ref<Cell>> Cells() const {
        std::vector<Ref<Cell>> cells;
        for (const Ref<Node>& node : ShownNodes()) cells.push_back(owner_.template GetWidget<Cell>(node));
        return cells;
    }

private:
    Ref<ListItem> WidgetOf(const Ref<Node>& cell) const override { return owner_.template GetWidget<Cell>(cell); }
};

}  // namespace wk
