#pragma once

#include <utility>
#include <vector>

#include "activities/framework/activity_rank_view.h"
#include "activities/framework/maze_rank_reward_view.h"

namespace wk {

/// The turtle match's two boards, the best single game and the total score. The total board previews its rank
/// rewards.
class TurTleMatchRankView : public ActivityRankView {
    std::vector<ActivityRankTab> tabNameData() const override;
    std::vector<int> RankIds() const override;
    std::pair<int, int> RulesTexts() const override;
    bool ShowsRewardPreview(int tab) const override;
    void OnClickRewardPreviewBtn() override;
};

/// A band list of the golden eggs' rank rewards, in the turtle match's frame. Nothing opens it yet.
class TurTleMatchRankRewardView : public MazeRankRewardView {
    /// It takes no arguments, so a re-open keeps the bands it shows.
    void OnInit(const Args& /*args*/) override {}
    void OnShow() override;
};

}  // namespace wk
