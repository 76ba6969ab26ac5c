#pragma once

#include "activities/framework/activity_rank_view.h"
#include "activities/framework/maze_rank_reward_view.h"

namespace wk {

/// The golden eggs' board: the players by eggs smashed, with the bands of its rank rewards.
class SmashGoldEggsRankView : public ActivityRankView {
    std::vector<ActivityRankTab> tabNameData() const override;
    std::vector<int> RankIds() const override;
    void RequestRanks() const override;
    std::pair<int, int> RulesTexts() const override;
    void OnClickRewardPreviewBtn() override;
};

/// A band of the golden eggs' rank rewards: its places and their rewards, as every activity's prize table shows them
/// (its Init, SetItemData, RefreshRankLevelDesc and OnDestroy are the shared cell's). The shared cell also marks the
/// first three places with a background of their own, which every band table's template carries.
using SmashGoldRankRewardShowItem = MazeRankRewardItem;

/// The golden eggs' rank rewards: the bands of the current activity that carry rewards.
class SmashGoldRankRewardView : public MazeRankRewardView {
    void OnInit(const Args& args) override;
};

}  // namespace wk
