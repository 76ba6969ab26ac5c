#pragma once

#include "activities/framework/activity_rank_view.h"
#include "lobby/player/func_type.h"

namespace wk {

/// The fireworks boards: today's score and the total, each with its rank rewards.
class FireworksRankView : public ActivityRankView {
    static constexpr EFuncType eFuncType = EFuncType::Fireworks;

    std::vector<ActivityRankTab> tabNameData() const override;
    std::vector<int> RankIds() const override;
    std::pair<int, int> RulesTexts() const override;
    void OnClickRewardPreviewBtn() override;
};

}  // namespace wk
