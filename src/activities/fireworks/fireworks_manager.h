#pragma once

#include <map>
#include <string>

#include "activities/framework/activity_pass_group_data.h"
#include "core/singleton.h"

namespace wk {

/// The fireworks pass's group in the pass store.
class FireworksBattlePassData : public ActivityPassGroupData {};

/// The fireworks lottery's process-wide state: its pass data, and which firework each prize level launches.
class FireworksManager : public Singleton<FireworksManager> {
public:
    FireworksManager();
    void Init();

    FireworksBattlePassData& PassData() { return passData; }
    /// The effect template of a prize level type; empty for a type without one.
    std::string EffectOfLevelType(int levelType) const;
    const std::map<int, std::string>& RewardLevelTypeEffectDic() const { return rewardLevelTypeEffectDic; }
    /// The dot of each exchange tab: the goods of its sub-activity that can be exchanged now.
    void RefreshExchangeDots() const;

private:
    FireworksBattlePassData passData;
    std::map<int, std::string> rewardLevelTypeEffectDic;
};

}  // namespace wk
