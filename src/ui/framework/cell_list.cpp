/*
 * Shows a count of rows as cells in whichever list control the bound node carries. Resolve picks
 * one of three ways, a recycling list, a pooled list view or plain copies of a template, and the
 * other methods branch on the two references it sets, so it has to run before rows are shown.
 * ShowCells and ShowKindsOfCells store the count and the way to fill, then call Refresh. All three
 * ways end in Fill, which gives the cell its widget and index and runs the filler.
 */
#include "ui/framework/cell_list.h"

#include "engine/ui/recycling_list.h"
#include "ui/controls/list_view.h"

namespace wk {

CellListBase::CellListBase(UIElement* owner, std::string path, std::string cellName)
    : Binding(owner, std::move(path)), cellName_(std::move(cellName)) {}

void CellListBase::Resolve() {
    recycling_ = GetNode()->GetComponent<RecyclingList>();
    if (recycling_) return;

    const Ref<ScrollRect> scroll = GetNode()->GetComponent<ScrollRect>();
    const Ref<Node> container = scroll ? scroll->content->GetNode() : GetNode();
    template_ = cellName_.empty() ? container->GetChild(0) : container->Get(cellName_);
    // The template is itself a child of the container, so it is hidden or it would show as an
    // extra row.
    template_->SetActive(false);

    pooled_ = scroll.As<ListView>();
    if (!pooled_) return;
    pooled_->ItemTemplate = template_;
    pooled_->SetUpdateFunc({&owner_, [this](int index, const Ref<Node>& cell) { Fill(cell, index); }});
}

void CellListBase::ShowCells(int count, Filler fill) {
    count_ = std::max(count, 0);
    fill_ = std::move(fill);
    // Dropping the kinds makes KindOf return null, which sends Fill back to the single filler.
    kindOf_ = nullptr;
    Refresh();
}

void CellListBase::ShowKindsOfCells(int count, std::function<size_t(int index)> kindOf) {
    // Only the recycling list keeps a template for each kind of cell.
    if (!recycling_) throw std::logic_error("rows of several kinds need a List: " + GetNode()->Path());
    count_ = std::max(count, 0);
    fill_ = {};
    kindOf_ = std::move(kindOf);
    Refresh();
}

const CellListBase::Kind* CellListBase::KindOf(int index) const {
    if (!kindOf_) return nullptr;
    const size_t kind = kindOf_(index);
    if (kind >= kinds_.size()) throw std::out_of_range("row " + std::to_string(index) + " has no kind of cell");
    return &kinds_[kind];
}

void CellListBase::Refresh() {
    if (recycling_) {
        RefreshRecycled();
    } else if (pooled_) {
        pooled_->DataCount = count_;
        pooled_->UpdateData(true);
    } else {
        RefreshCopies();
    }
}

void CellListBase::RefreshRecycled() {
    if (recycling_->IsInitialized()) {
        recycling_->SetListItemCount(count_, false);
        recycling_->RefreshAllShownItem();
        return;
    }
    recycling_->Init(count_, {&owner_, [this](RecyclingList& list, int index) {
                                  // Fill asks for the kind again, so `kindOf` must answer the same
                                  // both times, or a cell made from one template gets another
                                  // kind's widget.
                                  const Kind* kind = KindOf(index);
                                  Fill(list.NewListViewItem(kind ? kind->cellName : cellName_)->GetNode(), index);
                              }});
}

void CellListBase::RefreshCopies() {
    while (std::ssize(copies_) < count_) copies_.push_back(owner_.Instantiate(template_));
    // Surplus copies are hidden and kept for a later, longer list: going from 5 rows to 3 leaves
    // copies 3 and 4 inactive.
    for (int index = 0; index < std::ssize(copies_); ++index) {
        copies_[index]->SetActive(index < count_);
        if (index < count_) Fill(copies_[index], index);
    }
}

void CellListBase::Fill(const Ref<Node>& cell, int index) {
    // A bad row costs its own cell only.
    Guarded([&, fill = fill_] {
        const Kind* kind = KindOf(index);
        const Ref<ListItem> widget = kind ? kind->widget(cell) : WidgetOf(cell);
        // Set before the filler runs, which may read the cell's `Index()`.
        widget->index_ = index;
        if (kind && kind->fill) kind->fill(*widget, index);
        if (!kind) fill(*widget, index);
    });
}

void CellListBase::ScrollTo(int index) {
    if (index < 0 || index >= count_) return;
    if (recycling_) {
        recycling_->MoveToItem(index);
    } else if (pooled_) {
        pooled_->ScrollTo(index);
    } else if (const Ref<ScrollRect> scroll = GetNode()->GetComponent<ScrollRect>()) {
        // Copies may just have been added or shown, and the bounds read next depend on their
        // layout.
        scroll->content->RebuildLayout();
        const Rect content = scroll->content->ScreenBounds();
        const Rect cell = copies_[index]->Get<RectTransform>()->ScreenBounds();
        const Vec2 travel = content.Size() - scroll->viewport->ScreenBounds().Size();
        if (scroll->horizontal && travel.x > 0) {
            scroll->SetHorizontalNormalizedPosition(Clamp01((cell.min.x - content.min.x) / travel.x));
        }
        if (scroll->vertical && travel.y > 0) {
            // Vertical positions count from the bottom, so 1 is the top: with content 1000 high, a
            // viewport of 400 and a cell 150 below the top, travel is 600 and the position 0.75.
            scroll->SetVerticalNormalizedPosition(1 - Clamp01((content.max.y - cell.max.y) / travel.y));
        }
    }
}

std::vector<Ref<Node>> CellListBase::ShownNodes() const {
    if (pooled_) return pooled_->ShownCells();
    if (!recycling_) return {copies_.begin(), copies_.begin() + std::min<std::ptrdiff_t>(count_, std::ssize(copies_))};
    std::vector<Ref<Node>> nodes;
    for (const Ref<ListCell>& cell : recycling_->ShownItems()) nodes.push_back(cell->GetNode());
    return nodes;
}

}  // namespace wk
