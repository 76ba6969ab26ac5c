#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/enum.h"
#include "engine/ui/scroll_rect.h"

namespace wk {

/// The order in which a `ListView` places its cells. The odd values scroll vertically.
WK_ENUM(ItemLayoutType, Vertical = 1, Horizontal = 2, VerticalThenHorizontal = 4, HorizontalThenVertical = 5);

/// A scrolling row, column or grid of equal cells, of which only those in view exist.
class ListView : public ScrollRect {
public:
    using CellFunc = Delegate<int, const Ref<Node>&>;

    /// Binds a cell to the item at an index, whenever the item comes into view or the data is updated.
    void SetUpdateFunc(CellFunc func) { updateFunc = std::move(func); }
    /// Runs after it, for a cell that has just come into view.
    void SetAfterUpdateFunc(CellFunc func) { afterUpdateFunc = std::move(func); }
    void SetBeginDragFunc(Delegate<const PointerEvent&> func) { beginDragFunc = std::move(func); }
    void SetEndDragFunc(Delegate<const PointerEvent&> func) { endDragFunc = std::move(func); }
    /// With both given, they take the place of the pool.
    void SetItemGetAndRecycleFunc(std::function<Ref<Node>(int)> get, std::function<void(const Ref<Node>&)> recycle);
    void ResetAllDelegates();

    /// Sizes the content for `DataCount` and binds the cells in view: now, or at the end of the frame.
    /// A disabled list does it when it is enabled again.
    void UpdateData(bool immediately = true);
    /// Rectangles follow from indices alone, so appending needs nothing less than any other update.
    void UpdateDataIncrementally(bool immediately = true) { UpdateData(immediately); }
    /// Drops the cells and the update function.
    void Clear();

    /// Brings the item's top edge to the middle of a vertical list, or its left edge to the left of a horizontal one.
    void ScrollTo(int index) { InternalScrollTo(index); }
    void ScrollToCenter(int index) { InternalScrollToCenter(index); }
    /// The normalised position that centres an item, unclamped.
    float CalculateIndexToCenterValue(int index) const;

    /// In the content's space, whose origin is its top left corner; empty for an index without an item.
    Rect GetItemLocalRect(int index) const;
    /// Every cell has the template's size, so no index is asked for.
    Vec2 GetItemSize() const { return _itemSizeDelta; }
    bool ShouldItemSeenAtIndex(int index) const;
    /// Whether the view holds the whole item along the list's axis (its `IsRectContains` test).
    bool ShouldItemFullySeenAtIndex(int index) const;
    /// In the order of their items.
    std::vector<Ref<Node>> ShownCells() const;

    void SetNormalizedPosition(float value, Axis axis) override;
    using ScrollRect::SetNormalizedPosition;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnEnable() override;
    void OnDisable() override;
    void Relink(const CloneMap& clones) override;

    /// Every cell is a copy of it, and has its size.
    Ref<Node> ItemTemplate;
    int DataCount = 0;
    ItemLayoutType LayoutType = ItemLayoutType::Vertical;
    /// Of a single row or column. The start padding of a column lifts its first cell.
    Vec2 paddingStartAndEnd{0};

protected:
    void SetContentAnchoredPosition(Vec2 position) override;

private:
    /// Bit 0 of the layout (`flagScrollDirection`) is set for the vertical ones.
    bool IsVertical() const { return ToInt(LayoutType) & 1; }
    int CellsPerLine() const;
    Rect ViewRect() const;
    /// The share of the scrolling range that a distance from the content's start makes.
    float ShareOfRange(float distance) const;

    void InternalScrollTo(int index);
    void InternalScrollToCenter(int index);
    void InitScrollView();
    /// Measures the viewport, whose size lays out the grids.
    void UpdateRefRect();
    Task<> UpdateLater();
    void InternalUpdateData();
    void SizeContent();
    /// Binds every cell in view again. What is in view follows from the rectangles each time, so there are no
    /// `criticalItemIndex` slots (`CriticalItemType` `UpToHide`, `DownToHide`, `UpToShow`, `DownToShow`) to step with
    /// `CheckAndHideItem` and `CheckAndShowItem`.
    void ResetCriticalItems() { ShowCellsInView(true); }
    /// After a content move: binds only the cells that have just come into view.
    void UpdateCriticalItems() { ShowCellsInView(false); }
    void ShowCellsInView(bool rebind);
    void OnGetItemForDataIndex(int index, const Ref<Node>& cell) const;
    void SetDataForItemAtIndex(int index, const Ref<Node>& cell) const;
    void SetPosForItemAtIndex(int index, const Ref<Node>& cell) const;
    Ref<Node> GetNewItem(int index);
    void RecycleOldItem(const Ref<Node>& cell);

    CellFunc updateFunc;
    CellFunc afterUpdateFunc;
    Delegate<const PointerEvent&> beginDragFunc;
    Delegate<const PointerEvent&> endDragFunc;
    std::function<Ref<Node>(int)> itemGetFunc;
    std::function<void(const Ref<Node>&)> itemRecycleFunc;

    /// The cell of each index in view. A rectangle follows from its index alone (no `EnsureItemRect` walk with
    /// `MovePos`), so this stands in for `managedItems` (`VirtualScrollItem` with its `scrollItem` and `rectDirty`) and
    /// `insItems` (`RealScrollItem` with its `rectTrans`).
    std::map<int, Ref<Node>> shown_;
    /// Idle cells, hidden where they are and all kept: the `SimpleObjPool`'s `stack` without a capacity (`poolSize`),
    /// count (`usedCount`) or parking node (`poolNode`, made by `InitPool`); hiding is its `onRecycle`.
    std::vector<Ref<Node>> itemPool;
    /// `DataCount` as of the last update.
    int count_ = 0;
    Vec2 _itemSizeDelta{0};
    /// The viewport's size, measured by `UpdateRefRect`: its `refRect`, without the scratch `viewWorldConers` and
    /// `rectCorners`.
    Vec2 viewSize_{0};
    bool initialized = false;
    bool willUpdateData = false;
};

}  // namespace wk
