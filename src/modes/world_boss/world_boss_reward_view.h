#pragma once

#include "modes/arena/arena_data.h"
#include "modes/arena/arena_views.h"
#include "modes/world_boss/world_boss_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The world boss's tier bands are read and drawn as the arena's are, from its own reward table (its DailyReward and
/// SeasonReward by RankID), so its data keeps the arena's names: m_RewardListDic built by InitRewardListDic, and for a
/// band m_RankId, m_StartRankIndex, m_EndRankIndex, m_DailyRewardList, m_SeasonRewardList, GetTipStr, GetTopBgUrl and
/// IsTop3; the rows (rewardType, itemViewList, propItem, propContent, propScroll, top3Bg) are the arena's too.
using WorldBossRewardType = ArenaRewardType;
using WorldBossRewardData = ArenaRewardData;
using WorldBossRewardItemData = ArenaRewardItemData;
using WorldBossRankRewardItem = ArenaRankRewardItem;

/// A tier's tab, one a WorldBossRankingConfig row. The window binds its tap (onClick, OnClickItem) with the tier each
/// time it fills it, so the cell keeps no data of its own.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class WorldBossRankTabItem : public ListItem {
public:
    void SetItemData(const WorldBossRankTabData& tier, bool selected);
};

/// What each tier's places pay each day and at the season's end, and what the player's own place pays.
class WorldBossRewardView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { ShowAsync(); }

    Task<> ShowAsync();
    void RefreshPanel();
    void RefreshMyReward();
    void RefreshCountDown();
    /// The daily and season buttons are reached by path (buttonList).
    void SelectType(WorldBossRewardType type);
    static WorldBossRewardData::Bands WorldBossBands();

    WorldBossRewardData worldBossRewardData{WorldBossBands};
    WorldBossRewardType curSelectedType = WorldBossRewardType::Daily;
    int curSelectRankId = 0;
    int myRankId = 0;
    int myRankIndex = 0;
    int m_timerId = 0;
    CellList<WorldBossRankTabItem> tabs_{this, "content/tabContent/rankTabList"};
    CellList<WorldBossRankRewardItem> rows_{this, "content/rewardDetailContent/rewardScrollView"};
};

}  // namespace wk
