#pragma once

#include <map>

#include "config/tables/rescue.h"
#include "engine/tween/tween.h"
#include "ui/controls/list_view.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A window over a row of rescue cards, whose card nearest the middle is the selected one: cards shrink with their
/// distance from the middle, the selected one is drawn on top, and a released drag glides to the nearest card.
class RescueCarouselView : public UIWindowBase {
protected:
    RescueCarouselView(float scaleChangeMin, float scaleChangeMax)
        : scaleChangeMin(scaleChangeMin), scaleChangeMax(scaleChangeMax) {}

    /// Numbers the rescues that the carousel shows, in table order.
    template <class Filter>
    void NumberRescues(Filter shows);
    /// Sets the list up; for `OnLoadComplete`.
    void SetUpCarousel();
    /// Shows every card, with the selected one in the middle.
    void RefreshListView();
    void RefreshListItemsSize();

    /// Puts the rescue's data on a card that shows another rescue.
    virtual void SetCard(const Ref<Node>& cell, int rescueId) = 0;
    /// Shows the selected rescue's buttons and texts.
    virtual void RefreshSelectUI() = 0;

    int SelectedId() const;
    int IndexOf(int rescueId) const;
    void Clear();

    Child<ListView> mRoleListView{this, "RoleScrollView"};
    std::map<int, int> roleIdDic;
    std::map<int, int> roleIndexDic;
    int curSelectIndex = 0;

private:
    /// The nearest card to the middle, or null when none is shown.
    Ref<Node> Nearest() const;
    float DistanceToCenter(const Ref<Node>& cell) const;
    /// The card index that a shown cell was last bound to, or -1.
    int IndexOfCell(const Ref<Node>& cell) const;
    void RoleListViewUpdateFunc(int index, const Ref<Node>& cell);
    void FixRoleItemSibling(int index, const Ref<Node>& cell) const;
    void OnRoleScrollValueChange();
    void OnRoleListViewEndDrag();

    const float scaleChangeMin;
    const float scaleChangeMax;
    /// In normalised scroll positions a second.
    static constexpr float autoCenterSpeed = 0.8f;
    float scaleChangeDisMax = 1;
    Tween mAutoCenterTweener;
    std::map<const Node*, int> cellIndices_;
};

template <class Filter>
void RescueCarouselView::NumberRescues(Filter shows) {
    Clear();
    for (const auto& row : Configs::Rescue()) {
        if (!shows(row)) continue;
        const int index = static_cast<int>(roleIdDic.size());
        roleIdDic[row.Id] = index;
        roleIndexDic[index] = row.Id;
    }
}

}  // namespace wk
