#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/base/enum.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_rect.h"

namespace wk {

/// The order in which a `LoopScrollView` places its cells.
WK_ENUM(Orientations, Horizontal, Vertical, HorizontalThenVertical, VerticalThenHorizontal);

/// Equal cells in a padded, spaced row, column or grid, of which only those in view exist.
class LoopScrollView : public ScrollRect {
public:
    /// Hides it; every cell is a copy of it, and has its size.
    void SetTemplate(const Ref<Node>& cell);
    // Virtual, so that a derived list can wrap what it is handed.
    virtual void SetEndDragFunc(Delegate<const PointerEvent&> func) { endDragFunc = std::move(func); }
    virtual void SetBeginDragFunc(Delegate<const PointerEvent&> func) { beginDragFunc = std::move(func); }
    /// Binds a cell to the item at an index, when that comes into view.
    virtual void SetUpdateFunc(Delegate<int, const Ref<Node>&> func) { updateFunc = std::move(func); }
    /// A negative count is none: it would size the content below nothing.
    void SetDataCount(int count) { dataCount = std::max(count, 0); }
    /// Sizes the content for the count, and shows the cells in view afresh.
    void UpdateData();
    /// Gives the animation, if there is one.
    Tween ScrollTo(int index, bool animate = false, bool toCenter = false);

    Vec2 CalculateSize() const;
    /// A cell's top left corner, from the content's.
    Vec2 CalculatePos(int index) const;
    /// How many cells of a single row or column the viewport holds at once. This and the next read the view's own
    /// viewport, template, orientation, padding and spacing, which are what every caller would pass in.
    int CalculateNeedCount() const;
    /// The shares of the content, from its start, that lie within a viewport's length before and after a position.
    std::pair<float, float> CalculateShowAndHideValue(float position) const;
    /// Every cell made so far, shown or idle.
    const std::vector<Ref<Node>>& ItemInsList() const { return itemsList; }

    void SetNormalizedPosition(float value, Axis axis) override;
    using ScrollRect::SetNormalizedPosition;
    /// The one-time set-up, `Init`: the scroll position goes to the log.
    void OnCreate() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    Orientations orientation = Orientations::Vertical;
    Insets padding;
    Vec2 spacing{0};
    Delegate<const PointerEvent&> beginDragFunc;
    Delegate<const PointerEvent&> endDragFunc;

protected:
    void SetContentAnchoredPosition(Vec2 position) override;

private:
    bool IsGrid() const { return orientation != Orientations::Horizontal && orientation != Orientations::Vertical; }
    Axis Main() const;
    Vec2 CellSize() const;
    int CellsPerLine() const;
    void CheckVItemsNeedShow();
    /// Whether a cell whose top left corner lies there overlaps the viewport.
    bool CalculatePosInView(Vec2 topLeft) const;
    void LogPosition(Vec2 position) const;
    Ref<Node> CreatOneItemIns() const { return template_->Clone(content->GetNode()); }

    Ref<Node> template_;
    Delegate<int, const Ref<Node>&> updateFunc;
    int dataCount = 0;
    /// The cells in view by index, in place of `virtuItems`, an `LScrollViewVirtualItem` for each index with its
    /// `inContentPos`, `needShow` and `nowRectTrans`: a position is computed when needed (no `ReCalAllItemPos`), and an
    /// index here is `showed`.
    std::map<int, Ref<Node>> shown_;
    /// Hidden cells waiting below the content, longest idle first, which a separate pool node (`poolNode`) would only
    /// move back and forth; hiding a cell is its `OnRecycle`, and the pool is there from the start (no `inited`).
    std::vector<Ref<Node>> idle_;
    std::vector<Ref<Node>> itemsList;
    Tween mScrollTween;
};

}  // namespace wk
