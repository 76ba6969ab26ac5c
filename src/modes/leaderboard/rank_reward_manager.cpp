#include "modes/leaderboard/rank_reward_manager.h"

#include "config/tables/ranking_combat_level.h"
#include "core/res/res_helper.h"

namespace wk {

std::string RankRewardManager::getRankIconByCombatEffect(int64_t fightValue) const {
    const Configs::RankingCombatLevelItem* found = nullptr;
    for (const auto& tier : Configs::RankingCombatLevel()) {
        const int top = tier.CombatPower.ValueOr(1, -1);
        if (fightValue >= tier.CombatPower[0] && (top < 0 || fightValue <= top)) found = &tier;
    }
    return found ? ResHelper::GetUIResRootFolder() + found->Icon : std::string();
}

}  // namespace wk
