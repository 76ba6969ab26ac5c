#pragma once

#include "config/array.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// One income of the passed level: the item and "amount/minutes", with the lifelong card's bonus. Its Init is the
/// base's; its parts are reached by path. A list cell is made before its row, so its `info` comes with SetItemData.
class AutoPatrolLevelRewardItem : public ListItem {
public:
    void SetItemData(const Configs::Array<int>& info);
};

/// The patrol: the time patrolled and what waits to be taken, the passed level's income, and the fast patrol.
/// Argument: the pop-up id to report when it closes (the patrol's own by default).
class AutoPatrolView : public UIWindowBase {
public:
    void updateView();
    void onSecondTimer(int id);
    void onGotoMonthCard();
    void onQuickPatrolBtn();
    void onGetBtn();
    /// The shop covers the lobby, so the patrol steps aside.
    void OnShopOpen() { CloseSelf(); }
    /// A bought privilege card lifts the fast-patrol count: the patrol is asked for again.
    void OnPrivilegeCardRsp();
    void updateCurLevelRewards();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    /// The level that a quick patrol sweeps, shown above 0 and returned.
    int updateQuickPatrolInfo();

    /// The waiting rewards' cells. The strip scrolls and copies its own cell, so the template needs no scroll
    /// view or cell of its own around them, nor around the income rows below.
    Child<PropStrip> itemViewList{this, "content/totalRewardContent/itemContent"};
    CellList<AutoPatrolLevelRewardItem> LevelRewardItemList{this, "content/curLevelRewardContent/levelItemContent"};
    int secondTimerId = -1;
    Configs::InterstitialPopBehaviorEnum _popID = Configs::INTERSTITIAL_POP_BEHAVIOR_SHOWAUTOPATROL;
};

}  // namespace wk
