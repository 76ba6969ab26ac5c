#include "ui/controls/list_view.h"

#include "engine/scene/node.h"
#include "engine/task/waits.h"

namespace wk {
namespace {

const Vec2 kTopLeft{0, 1};

}  // namespace

void ListView::SetItemGetAndRecycleFunc(std::function<Ref<Node>(int)> get,
                                        std::function<void(const Ref<Node>&)> recycle) {
    const bool both = get && recycle;
    itemGetFunc = both ? std::move(get) : nullptr;
    itemRecycleFunc = both ? std::move(recycle) : nullptr;
}

void ListView::ResetAllDelegates() {
    updateFunc = {};
    SetItemGetAndRecycleFunc({}, {});
}

void ListView::UpdateData(bool immediately) {
    const bool wasPending = std::exchange(willUpdateData, true);
    if (immediately) return InternalUpdateData();
    if (!wasPending && IsActiveAndEnabled()) UpdateLater();
}

Task<> ListView::UpdateLater() {
    co_await EndOfFrame(this);
    // An immediate update or a `Clear` since the request has left nothing to do.
    if (willUpdateData) InternalUpdateData();
}

void ListView::InternalUpdateData() {
    if (!IsActiveAndEnabled()) return;  // still pending: enabling the list runs it
    willUpdateData = false;
    if (!initialized) InitScrollView();
    count_ = std::max(DataCount, 0);  // a count a view set below zero lays out as none
    SizeContent();
    ResetCriticalItems();
}

void ListView::Clear() {
    // A cell from the get callback goes back to it rather than into the pool, whose clearing would destroy it.
    for (const auto& [index, cell] : std::exchange(shown_, {})) RecycleOldItem(cell);
    for (const Ref<Node>& cell : std::exchange(itemPool, {})) cell->Destroy();
    ResetAllDelegates();
    count_ = 0;
    willUpdateData = false;
}

void ListView::InitScrollView() {
    initialized = true;
    vertical = IsVertical();
    horizontal = !vertical;
    UpdateRefRect();
    // A template of no size would divide by zero in the grid layouts.
    _itemSizeDelta = glm::max(ItemTemplate->Get<RectTransform>()->Size(), Vec2(1));
    content->SetAnchors(kTopLeft, kTopLeft);
    content->SetPivot(kTopLeft);
    content->SetAnchoredPosition({0, 0});
}

void ListView::UpdateRefRect() {
    GetRectTransform().RebuildLayout();
    viewSize_ = viewport->Size();
}

int ListView::CellsPerLine() const {
    // A viewport narrower than a cell still holds one a line, as the next cell only wraps after the first.
    const Vec2 fitting = viewSize_ / _itemSizeDelta;
    if (LayoutType == ItemLayoutType::HorizontalThenVertical) return std::max(FloorToInt(fitting.x), 1);
    if (LayoutType == ItemLayoutType::VerticalThenHorizontal) return std::max(FloorToInt(fitting.y), 1);
    return 1;
}

Rect ListView::GetItemLocalRect(int index) const {
    if (index < 0 || index >= count_) return {};
    const int line = index / CellsPerLine();
    const int place = index % CellsPerLine();
    Vec2 topLeft = _itemSizeDelta * (IsVertical() ? Vec2(place, -line) : Vec2(line, -place));
    if (LayoutType == ItemLayoutType::Vertical) topLeft.y += paddingStartAndEnd.x;
    if (LayoutType == ItemLayoutType::Horizontal) topLeft.x += paddingStartAndEnd.x;
    return {topLeft - Vec2(0, _itemSizeDelta.y), topLeft + Vec2(_itemSizeDelta.x, 0)};
}

void ListView::SizeContent() {
    // Up to the last cell: a full last column or row is followed by no empty one. Across the axis the content spans
    // the viewport rather than having no size, so that its rectangle covers the cells that it holds.
    const Rect last = GetItemLocalRect(count_ - 1);
    const bool padded = LayoutType == ItemLayoutType::Vertical || LayoutType == ItemLayoutType::Horizontal;
    const float end = padded ? paddingStartAndEnd.y : 0;
    content->SetSize(IsVertical() ? Vec2(viewSize_.x, end - last.min.y) : Vec2(last.max.x + end, viewSize_.y));
}

Rect ListView::ViewRect() const {
    const Vec2 topLeft = -content->AnchoredPosition();
    return {topLeft - Vec2(0, viewSize_.y), topLeft + Vec2(viewSize_.x, 0)};
}

bool ListView::ShouldItemSeenAtIndex(int index) const {
    return !GetItemLocalRect(index).Intersection(ViewRect()).Empty();
}

bool ListView::ShouldItemFullySeenAtIndex(int index) const {
    const Rect cell = GetItemLocalRect(index);
    const Rect view = ViewRect();
    const Axis axis = IsVertical() ? Axis::Y : Axis::X;
    return !cell.Empty() && Along(view.min, axis) <= Along(cell.min, axis) &&
           Along(view.max, axis) >= Along(cell.max, axis);
}

std::vector<Ref<Node>> ListView::ShownCells() const {
    std::vector<Ref<Node>> cells;
    for (const auto& [index, cell] : shown_) cells.push_back(cell);
    return cells;
}

void ListView::ShowCellsInView(bool rebind) {
    std::erase_if(shown_, [this](const auto& shown) {
        const bool gone = !ShouldItemSeenAtIndex(shown.first);
        if (gone) RecycleOldItem(shown.second);
        return gone;
    });
    if (count_ == 0) return;

    // Only the lines that the view can touch are examined, so the cost does not grow with the count.
    const Rect view = ViewRect();
    const Rect first = GetItemLocalRect(0);
    const float start =
        IsVertical() ? (first.max.y - view.max.y) / _itemSizeDelta.y : (view.min.x - first.min.x) / _itemSizeDelta.x;
    const float lines = IsVertical() ? viewSize_.y / _itemSizeDelta.y : viewSize_.x / _itemSizeDelta.x;
    const int end = std::min(CeilToInt(start + lines) * CellsPerLine(), count_);
    for (int index = std::max(FloorToInt(start), 0) * CellsPerLine(); index < end; ++index) {
        if (!ShouldItemSeenAtIndex(index)) continue;
        if (const auto known = shown_.find(index); known != shown_.end()) {
            if (rebind) SetDataForItemAtIndex(index, Ref(known->second));
            continue;
        }
        const Ref<Node> cell = shown_[index] = GetNewItem(index);
        OnGetItemForDataIndex(index, cell);
    }
}

// A new cell is already under the content, and shown, when the update callback binds it: idle cells wait hidden in the
// content, not under a parking node, so there is no hidden parent for it to be bound under.
void ListView::OnGetItemForDataIndex(int index, const Ref<Node>& cell) const {
    SetDataForItemAtIndex(index, cell);
    afterUpdateFunc(index, cell);
}

void ListView::SetDataForItemAtIndex(int index, const Ref<Node>& cell) const {
    updateFunc(index, cell);
    SetPosForItemAtIndex(index, cell);
}

void ListView::SetPosForItemAtIndex(int index, const Ref<Node>& cell) const {
    const Ref<RectTransform> rect = cell->Get<RectTransform>();
    rect->SetAnchors(kTopLeft, kTopLeft);
    rect->SetSize(_itemSizeDelta);
    // The cell keeps its pivot, about which its buttons and animations scale.
    rect->SetAnchoredPosition(GetItemLocalRect(index).min + _itemSizeDelta * rect->Pivot());
}

Ref<Node> ListView::GetNewItem(int index) {
    Ref<Node> cell;
    if (itemGetFunc) {
        cell = itemGetFunc(index);
        cell->SetParent(content->GetNode());
    } else if (itemPool.empty()) {
        cell = ItemTemplate->Clone(content->GetNode());
    } else {
        cell = itemPool.back();
        itemPool.pop_back();
    }
    cell->SetActive(true);
    return cell;
}

// The pool's `Recycle`, or the caller's own.
void ListView::RecycleOldItem(const Ref<Node>& cell) {
    if (itemRecycleFunc) return itemRecycleFunc(cell);
    cell->SetActive(false);
    // Every idle cell is kept for reuse: one parked unused beyond a fixed pool would pile up as the list scrolls.
    itemPool.push_back(cell);
}

float ListView::ShareOfRange(float distance) const {
    const float range = IsVertical() ? content->Height() - viewSize_.y : content->Width() - viewSize_.x;
    // Content no longer than the viewport cannot scroll; dividing by its range would give no number at all.
    return range > 0 ? distance / range : 0;
}

float ListView::CalculateIndexToCenterValue(int index) const {
    const Rect cell = GetItemLocalRect(Clamp(index, 0, count_ - 1));
    if (IsVertical()) return 1 - ShareOfRange(paddingStartAndEnd.x - cell.max.y - viewSize_.y / 2);
    return ShareOfRange(cell.min.x - paddingStartAndEnd.x);
}

// No list derives from `ListView`, so its setters and scroll steps are plain members, and `InternalScrollTo` and
// `InternalScrollToCenter` are private behind `ScrollTo` and `ScrollToCenter`.
void ListView::InternalScrollTo(int index) {
    if (count_ == 0) return;  // No item has a rectangle to scroll to; clamping the index would find none either.
    const Rect cell = GetItemLocalRect(Clamp(index, 0, count_ - 1));
    if (IsVertical()) {
        SetVerticalNormalizedPosition(Clamp01(1 - ShareOfRange(-cell.max.y - viewSize_.y / 2)));
    } else {
        SetHorizontalNormalizedPosition(ShareOfRange(cell.min.x));
    }
}

void ListView::InternalScrollToCenter(int index) {
    if (count_ == 0) return;  // As in `InternalScrollTo`.
    const float value = CalculateIndexToCenterValue(index);
    if (IsVertical()) {
        SetVerticalNormalizedPosition(Clamp01(value));
    } else {
        SetHorizontalNormalizedPosition(value);
    }
}

void ListView::SetNormalizedPosition(float value, Axis axis) {
    ScrollRect::SetNormalizedPosition(value, axis);
    ResetCriticalItems();
}

void ListView::SetContentAnchoredPosition(Vec2 position) {
    ScrollRect::SetContentAnchoredPosition(position);
    UpdateCriticalItems();
}

void ListView::OnBeginDrag(const PointerEvent& event) {
    ScrollRect::OnBeginDrag(event);
    beginDragFunc(event);
}

void ListView::OnEndDrag(const PointerEvent& event) {
    ScrollRect::OnEndDrag(event);
    endDragFunc(event);
}

void ListView::OnEnable() {
    ScrollRect::OnEnable();
    if (willUpdateData) UpdateLater();
}

void ListView::OnDisable() {
    initialized = false;
    ScrollRect::OnDisable();
}

// There is no on-destroy clearing of the pool: every idle cell is a child of the content, and dies with the list.

void ListView::Relink(const CloneMap& clones) {
    ScrollRect::Relink(clones);
    clones.Apply(ItemTemplate, itemPool);
    for (auto& [index, cell] : shown_) clones.Apply(cell);
}

}  // namespace wk
