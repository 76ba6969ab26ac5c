#include "modes/trials/lobby_collection_trial_manager.h"

#include "config/tables/monster.h"
#include "engine/base/math.h"

namespace wk {

int LobbyCollectionTrialManager::GetTotalScore(const OrderedMap<int, int>& killMonsterDic) {
    double score = 0;
    for (const auto& [monsterId, kills] : killMonsterDic) {
        if (const auto* monster = Configs::Monster().Find(monsterId))
            score += static_cast<double>(monster->MonsterScore) * kills;
    }
    return Saturate(score);
}

}  // namespace wk
