#pragma once

#include <map>
#include <vector>

#include "engine/tween/tween.h"
#include "ui/controls/list_view.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A window over a row of cards, whose card nearest the middle is the selected one: cards shrink with their distance
/// from the middle, the selected one is drawn on top, and a released drag glides to the nearest card. The template
/// names the list "RoleScrollView" with its card "Item" and the card's scaled "Root", and the markers "ScrollCenter"
/// and "ScrollCenterR", whose distance is where a card reaches its smallest.
class SnapCarouselView : public UIWindowBase {
protected:
    /// `autoCenterSpeed` is in normalised scroll positions a second.
    SnapCarouselView(float scaleChangeMin, float scaleChangeMax, float autoCenterSpeed)
        : scaleChangeMin(scaleChangeMin), scaleChangeMax(scaleChangeMax), autoCenterSpeed(autoCenterSpeed) {}

    /// Numbers the ids that the carousel shows, in their order.
    void NumberIds(const std::vector<int>& ids);
    /// Sets the list up; for `OnLoadComplete`.
    void SetUpCarousel();
    /// Shows every card, with the selected one in the middle.
    void RefreshListView();
    void RefreshListItemsSize();

    /// Puts the data of an id on a card that shows another one. A card's widget is kept by its node, where a map by
    /// index (roleItemsDic) would keep it.
    virtual void SetCard(const Ref<Node>& cell, int id) = 0;
    /// Shows what goes with the selected card.
    virtual void RefreshSelectUI() = 0;
    /// The selected card was drawn under another and has been put on top.
    virtual void OnSelectedRaised(int /*index*/) const {}
    /// A drag or a snap has brought another card to the middle.
    virtual void OnSelectionMoved(int /*index*/) const {}

    int SelectedId() const;
    int IndexOf(int id) const;
    void Clear();

    /// The carousel (roleRectScroll); its markers are found by name (scrollCenter, scrollCenterR).
    Child<ListView> mRoleListView{this, "RoleScrollView"};
    std::map<int, int> roleIdDic;
    std::map<int, int> roleIndexDic;
    int curSelectIndex = 0;

private:
    /// The nearest card to the middle, or null when none is shown.
    Ref<Node> Nearest() const;
    /// How far a card stands from the middle, on either side.
    float DistanceToCenter(const Ref<Node>& cell) const;
    /// The card index that a shown cell was last bound to, or -1.
    int IndexOfCell(const Ref<Node>& cell) const;
    void RoleListViewUpdateFunc(int index, const Ref<Node>& cell);
    void FixRoleItemSibling(int index, const Ref<Node>& cell) const;
    void OnRoleScrollValueChange(Vec2 normalizedPosition);
    void OnRoleListViewBeginDrag();
    void OnRoleListViewEndDrag();

    const float scaleChangeMin;
    const float scaleChangeMax;
    const float autoCenterSpeed;
    float scaleChangeDisMax = 1;
    Tween mAutoCenterTweener;
    std::map<const Node*, int> cellIndices_;
};

}  // namespace wk
