#pragma once

#include <optional>
#include <string>

#include "base/defence/defence_cells.h"
#include "base/plunder/rank_icon.h"
#include "core/item/prop_data.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

class PlunderMatchData;

/// One item of the expected loot.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class PlunderRewardItem : public ListItem {
public:
    void SetItemData(const PropData& prop) { propItem->SetItemData(prop); }

private:
    Child<PropItem> propItem{this, "PropItem"};
};

/// One enemy base on offer, or the raider chosen for revenge: who, what defends it, what a win takes, and the attack.
class PlunderEnemyDetailView : public UIWindowBase {
public:
    void RefreshPanel();
    void InitCompAndRegistEvent();
    void RefreshSearchCost(const std::optional<PropData>& cost);
    void RefreshSkillCost();
    void OnGuideChange();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }
    void RefreshEnemyInfo();
    void RefreshRewardList();
    void RefreshEnemyRefreshTime(int64_t end);
    void SetActTimeText();
    void RefreshAttackCost();
    void RefreshZombiesList();
    void RefreshAveragePower();
    void RefreshSearchBtn();
    void ShowCost(const std::string& group, const std::optional<PropData>& cost);
    void OnItemCountChange(int itemId);
    Task<> OnClickRefreshEnemyBtn();
    void OnClickAttackBtn();
    void Attack();
    void AttackAction();
    Task<> PlunderAttackHandle();
    void RevengeAttackHandle();
    void OnAttackStarted(bool ok, int status, bool revenge);

    PlunderMatchData* matchData = nullptr;
    Child<HeadItem> headItemView{this, "content/middle/playerInfoContent/HeadItem"};
    /// Bound with the template; the badge draws nothing until the first refresh.
    Child<RankIcon> rankIconView{this, "content/middle/playerInfoContent/rankInfoContent/RankIcon"};
    CellList<PlunderRewardItem> rewardList{this, "content/middle/rewardContent/rewardList", "PlunderRewardItem"};
    CellList<ZombieCategorizeItem> zombiesList{this, "content/middle/deployContent/zombiesList",
                                               "ZombieCategorizeItem"};
    int64_t endTime = 0;
    int timerId = 0;
    int costID = 0;
    int costNum = 0;
    bool IsRevengeMatch = false;
    std::string RevengeEnemyUID;
    std::string RoundID;
    /// A refused plunder attack makes the next new match unpaid.
    bool triggerRejectBattleEnemy = false;
};

}  // namespace wk
