#include "activities/fireworks/fireworks_manager.h"

namespace wk {

FireworksManager::FireworksManager()
    : rewardLevelTypeEffectDic{{1, "ui_fx_FireworksView_yanhua_orange"},
                               {2, "ui_fx_FireworksView_yanhua_purple"},
                               {3, "ui_fx_FireworksView_yanhua_blue"},
                               {4, "ui_fx_FireworksView_yanhua_green"}} {}

std::string FireworksManager::EffectOfLevelType(int levelType) const {
    const auto found = rewardLevelTypeEffectDic.find(levelType);
    return found == rewardLevelTypeEffectDic.end() ? std::string() : found->second;
}

}  // namespace wk
