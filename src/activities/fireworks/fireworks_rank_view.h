#pragma once

#include "activities/framework/activity_rank_view.h"

namespace wk {

/// The fireworks boards: today's score and the total, each with its rank rewards.
class FireworksRankView : public ActivityRankView {
    std::vector<ActivityRankTab> Tabs() const override;
    std::vector<int> RankIds() const override;
    std::pair<int, int> RulesTexts() const override;
    void OnClickRewardPreviewBtn() override;
};

}  // namespace wk
