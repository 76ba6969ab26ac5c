#include "ui/widgets/snap_carousel_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace wk {

void SnapCarouselView::Clear() {
    roleIdDic.clear();
    roleIndexDic.clear();
}

void SnapCarouselView::NumberIds(const std::vector<int>& ids) {
    Clear();
    for (const int id : ids) {
        const int index = static_cast<int>(roleIdDic.size());
        roleIdDic[id] = index;
        roleIndexDic[index] = id;
    }
}

int SnapCarouselView::SelectedId() const {
    const auto found = roleIndexDic.find(curSelectIndex);
    return found == roleIndexDic.end() ? 0 : found->second;
}

int SnapCarouselView::IndexOf(int rescueId) const {
    const auto found = roleIdDic.find(rescueId);
    return found == roleIdDic.end() ? 0 : found->second;
}

void SnapCarouselView::SetUpCarousel() {
    scaleChangeDisMax = Get("ScrollCenterR")->Position().x - Get("ScrollCenter")->Position().x;
    ListView& list = *mRoleListView;
    list.LayoutType = ItemLayoutType::Horizontal;
    list.ItemTemplate = Get("RoleScrollView/Viewport/Content/Item");
    list.ItemTemplate->SetActive(false);
    list.GetRectTransform().RebuildLayout();
    // Room for the first and the last card to stand in the middle.
    const float spare = list.GetRectTransform().Width() - Get<RectTransform>(list.ItemTemplate)->Width();
    list.paddingStartAndEnd = Vec2(spare / 2);
    list.Clear();
    list.SetUpdateFunc({this, &SnapCarouselView::RoleListViewUpdateFunc});
    list.onValueChanged.Add({this, &SnapCarouselView::OnRoleScrollValueChange});
    list.SetBeginDragFunc({this, &SnapCarouselView::OnRoleListViewBeginDrag});
    list.SetEndDragFunc({this, &SnapCarouselView::OnRoleListViewEndDrag});
}

void SnapCarouselView::RefreshListView() {
    mRoleListView->DataCount = static_cast<int>(roleIdDic.size());
    mRoleListView->UpdateData(true);
    mRoleListView->ScrollToCenter(curSelectIndex);
    RefreshListItemsSize();
}

void SnapCarouselView::RoleListViewUpdateFunc(int index, const Ref<Node>& cell) {
    const auto found = roleIndexDic.find(index);
    // The list's count is that of the numbered ids; a cell past them, which only a stale count could ask for, stays
    // as it is.
    if (found == roleIndexDic.end()) return;
    cellIndices_[cell.operator->()] = index;
    if (cell->Name() != std::to_string(found->second)) SetCard(cell, found->second);
    FixRoleItemSibling(index, cell);
}

void SnapCarouselView::FixRoleItemSibling(int index, const Ref<Node>& cell) const {
    if (index != curSelectIndex || cell->SiblingIndex() == cell->Parent()->ChildCount() - 1) return;
    cell->SetAsLastSibling();
    OnSelectedRaised(index);
}

int SnapCarouselView::IndexOfCell(const Ref<Node>& cell) const {
    const auto found = cellIndices_.find(cell.operator->());
    return found == cellIndices_.end() ? -1 : found->second;
}

float SnapCarouselView::DistanceToCenter(const Ref<Node>& cell) const {
    // Measured from the centre mark, which stands mid-screen rather than at x = 0: the bare |x| of a card less the
    // mark's x would leave every card left of the mark at full size and pick the leftmost as the nearest.
    return std::abs(cell->Get("Root")->Position().x - Get("ScrollCenter")->Position().x);
}

Ref<Node> SnapCarouselView::Nearest() const {
    Ref<Node> nearest;
    float best = 0;
    for (const Ref<Node>& cell : mRoleListView->ShownCells()) {
        if (!cell->ActiveSelf()) continue;
        const float distance = DistanceToCenter(cell);
        // The first card met wins a tie.
        if (!nearest || distance < best) {
            nearest = cell;
            best = distance;
        }
    }
    return nearest;
}

void SnapCarouselView::RefreshListItemsSize() {
    for (const Ref<Node>& cell : mRoleListView->ShownCells()) {
        if (!cell->ActiveSelf()) continue;
        // Markers laid out on top of each other give no distance to divide by: every card takes the smallest scale.
        const float share = scaleChangeDisMax > 0 ? DistanceToCenter(cell) / scaleChangeDisMax : 1;
        const float scale = scaleChangeMax + (scaleChangeMin - scaleChangeMax) * share;
        cell->Get("Root")->SetLocalScale(std::clamp(scale, scaleChangeMin, scaleChangeMax));
    }
    const Ref<Node> nearest = Nearest();
    if (!nearest) return;
    const int index = IndexOfCell(nearest);
    // A shown cell not yet bound to a card (-1) has no entry to select.
    if (index < 0 || index == curSelectIndex) return;
    nearest->SetAsLastSibling();
    curSelectIndex = index;
    RefreshSelectUI();
    OnSelectionMoved(index);
}

void SnapCarouselView::OnRoleScrollValueChange(Vec2 normalizedPosition) {
    if (normalizedPosition.x != 0) RefreshListItemsSize();
}

void SnapCarouselView::OnRoleListViewBeginDrag() { mAutoCenterTweener.Kill(); }

void SnapCarouselView::OnRoleListViewEndDrag() {
    mAutoCenterTweener.Kill();
    const Ref<Node> nearest = Nearest();
    if (!nearest) return;
    const float target = mRoleListView->CalculateIndexToCenterValue(IndexOfCell(nearest));
    const float seconds = std::abs(target - mRoleListView->HorizontalNormalizedPosition()) / autoCenterSpeed;
    mAutoCenterTweener = Tween::Property(mRoleListView.Get(), &ListView::HorizontalNormalizedPosition,
                                         &ListView::SetHorizontalNormalizedPosition, target, seconds)
                             // Each step rescales too: the scroll handler skips the list's start (x = 0), where
                             // a glide to the first card ends.
                             .OnUpdate({this, &SnapCarouselView::RefreshListItemsSize});
}

}  // namespace wk
