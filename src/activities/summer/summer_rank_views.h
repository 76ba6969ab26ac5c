#pragma once

#include "activities/framework/activity_rank_view.h"
#include "activities/framework/maze_rank_reward_view.h"

namespace wk {

/// The summer boards (363): one tab, the total score, over the first of the summer rank ids; it previews the bands
/// of the summer rank rewards.
class SummerScoreRankView : public ActivityRankView {
public:
    std::vector<int> RankIds() const override;

private:
    void OnShow() override;
    std::vector<ActivityRankTab> tabNameData() const override;
    void RequestRanks() const override;
    std::pair<int, int> RulesTexts() const override { return {2035, 55006}; }
    bool ShowsRewardPreview(int tab) const override { return tab == 0; }
    bool ShowsSingleTab() const override { return true; }
    void OnClickRewardPreviewBtn() override;
};

/// A band of the summer rank rewards: the prize table's row, with its SetItemData.
using SummerRankRewardItem = MazeRankRewardItem;

/// The summer rank rewards (364): the prize table in the summer frame, whose list stands for OnGetItemByIndex.
/// Argument: the bands. Like the maze's table it goes back to its first band at each show, where the podium bands are.
class SummerRankRewardView : public MazeRankRewardView {};

}  // namespace wk
