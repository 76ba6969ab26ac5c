#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/scroll_rect.h"

namespace wk {

/// A cell of a recycling list or grid.
class ListCell final : public Widget {
public:
    int index = -1;
    /// For the owner to note that it has bound this cell's widgets; it stays set when the cell is reused.
    bool isInitialized = false;

private:
    friend class RecyclingList;

    std::size_t kind_ = 0;
};

/// A list of any length that keeps only the cells in view, which may differ in kind and size.
/// It asks for cells in its own update, never within `Init` or `SetListItemCount`.
class RecyclingList : public ScrollRect {
public:
    /// Takes the item's cell with `NewListViewItem` and fills it, or takes none.
    using CellSource = Delegate<RecyclingList&, int>;

    void Init(int count, CellSource source);
    bool IsInitialized() const { return static_cast<bool>(source_); }
    /// An idle or new copy of the cell template of that name, or of the first for an empty name.
    Ref<ListCell> NewListViewItem(std::string_view templateName = {});

    int ItemCount() const { return count_; }
    void SetListItemCount(int count, bool resetPosition = true);
    /// Has every shown cell filled again.
    void RefreshAllShownItem();
    /// Brings an item `offset` units from the start of the viewport, or as near as the ends allow.
    void MoveToItem(int index, float offset = 0);
    /// Does now what the next update would do.
    void UpdateCells();

    /// Null unless that item is in view.
    Ref<ListCell> ShownItem(int index) const;
    std::vector<Ref<ListCell>> ShownItems() const;

    /// The item nearest the middle of the viewport, or -1.
    int CenterIndex() const;
    /// Glides until that item is in the middle.
    void SnapTo(int index, bool instant = false);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;
    void Update() override { UpdateCells(); }
    /// Along its axis, a list sized to fit is as long as its lines, up to its own limit, past which it scrolls.
    float PreferredSize(Axis axis) const override;
    void LateUpdate() override;
    void Relink(const CloneMap& clones) override;

    /// With `snap`: when another item becomes the nearest, and when the list comes to rest on one.
    Signal<int> onCenterChanged;
    Signal<int> onSnapFinished;
    /// Hidden nodes, known by their names.
    std::vector<Ref<Node>> cellTemplates;
    Vec2 gap;
    Insets padding;
    /// Comes to rest with an item in the middle; the ends are padded so that each can get there.
    bool snap = false;

protected:
    /// How many cells stand side by side.
    virtual int CellsPerLine() const { return 1; }
    /// The room for a line, and for one of its cells, across the scrolling axis.
    float LineBreadth() const;
    float CellBreadth() const;
    Axis Across() const { return vertical ? Axis::X : Axis::Y; }

private:
    /// An item in view, and its cell if the source gave one.
    struct Shown {
        int index = 0;
        Ref<ListCell> cell;
    };
    /// A line, and how far from the viewport's start it should be.
    struct Target {
        int index = 0;
        float offset = 0;
        bool centered = false;
    };

    Axis Main() const { return vertical ? Axis::Y : Axis::X; }
    bool FitsItsLines() const;
    /// From the first line's start to the last one's end, padding included.
    float LinesLength() const;
    int LineCount() const { return static_cast<int>(lengths_.size()); }
    float LeadingRoom() const;
    float LineStart(int line) const;
    int LineAt(float offset) const;
    float Offset() const;
    float MaxOffset() const;
    float OffsetOf(const Target& target) const;
    void ScrollBy(float distance);

    void ResetLines();
    void SumLines();
    /// False if it has to be repeated, since the lines proved to be of other lengths.
    bool FillViewport();
    bool MeasureLines(int anchorLine);
    Ref<ListCell> AskForCell(int index);
    void Recycle(const Ref<ListCell>& cell);
    void Place(const Shown& shown) const;
    void Snap();
    void HideIdleCells();
    void Adopt(RectTransform& cell) const;

    CellSource source_;
    int count_ = 0;
    int perLine_ = 1;
    bool stale_ = false;
    bool updating_ = false;
    std::optional<Target> target_;
    /// In ascending order, without holes.
    std::vector<Shown> shown_;
    /// Idle cells by template.
    std::vector<std::vector<Ref<ListCell>>> idle_;
    /// The lengths of the lines, estimated until they have been seen, and their sums as a Fenwick tree.
    std::vector<float> lengths_;
    std::vector<double> sums_;
    /// What the source took during the present call.
    Ref<ListCell> taken_;
    /// The length last asked for by a list that fits its lines.
    float fitLength_ = 0;
    int center_ = -1;
    int snapIndex_ = -1;
    bool settled_ = false;
};

/// A recycling list with several cells to a line.
class RecyclingGrid : public RecyclingList {
public:
    /// Zero for as many as fit. It may be changed at any time.
    int columns = 0;

protected:
    int CellsPerLine() const override;
};

}  // namespace wk
