#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/array.h"
#include "core/singleton.h"

namespace wk {
namespace Configs {
struct RankingCombatLevelItem;
}

/// One place range of a tier and what it pays at settlement.
class RankRewardShowStageData {
public:
    /// The `RankingRewards` entries of one range: [first place, last place, item id, count] each.
    explicit RankRewardShowStageData(const std::vector<const Configs::Array<int>*>& entries);

    int getStartRankVal() const { return cfgInfo.ValueOr(0, 0); }
    /// -1 for a range open at the bottom.
    int getEndRankVal() const;
    std::string getTipStr() const;
    const std::vector<std::pair<int, int>>& getRewardInfo() const { return rewardInfo; }

private:
    Configs::Array<int> cfgInfo;
    std::vector<std::pair<int, int>> rewardInfo;
};

/// A tier of players sorted by their best fight value.
class RankRewardItemData {
public:
    explicit RankRewardItemData(const Configs::RankingCombatLevelItem& row);

    int getID() const;
    const std::string& getName() const;
    std::string getIconPath() const;
    int64_t getBottomCombatVal() const;
    /// -1 for the open top tier.
    int64_t getTopCombatVal() const;
    std::string getCombatIntervalStr() const;
    bool isLocalInterval(int64_t fightValue) const;
    bool playerIsLocal() const;
    const std::vector<RankRewardShowStageData>& getStageReward() const { return stageRewardList; }

    // Plain members: a getter and a setter of each would only read and write it.
    bool isRankPanelSelected = false;
    bool isRankRewardSelected = false;

private:
    const Configs::RankingCombatLevelItem* cfg;
    std::vector<RankRewardShowStageData> stageRewardList;
};

using RankRewardItemPtr = std::shared_ptr<RankRewardItemData>;

/// The tiers into which players fall by their best fight value, and the tier selected in the leaderboard's lists.
class RankRewardManager : public Singleton<RankRewardManager> {
public:
    void initData();

    /// Of several tiers that hold the value, the last in the table counts.
    const RankRewardItemData* getRankRewardDataByCombatEffect(int64_t fightValue) const;
    /// -1 when no tier holds the value.
    int getRankIDByCombatEffect(int64_t fightValue) const;
    /// Empty when no tier holds the value.
    std::string getRankIconByCombatEffect(int64_t fightValue) const;
    /// The player's own tier; 1 when none holds the player.
    int getCurRankID() const;
    /// Last table row first.
    const std::vector<RankRewardItemPtr>& getRankRewardsList() const;
    RankRewardItemData* getRankRewardItemData(int rankID) const;
    void setItemDataRankSelected(int rankID);
    void setItemDataRankRewardSelected(int rankID);
    int getSelectRankID() const { return selectRankID; }
    void clearSelectRankID() { selectRankID = -1; }
    void initSelectRankID();
    int getIndexByRankID(int rankID) const;

private:
    /// Built on first use, from a table that does not change afterwards.
    const std::vector<RankRewardItemPtr>& Tiers() const;

    mutable std::vector<RankRewardItemPtr> rankRewardsList;
    mutable std::map<int, RankRewardItemPtr> rankRewardsDic;
    /// The tiers in table order, which the by-id map does not keep; the player's own tier is the first that holds them.
    mutable std::vector<RankRewardItemPtr> tableOrder;
    int selectRankID = -1;
};

}  // namespace wk
