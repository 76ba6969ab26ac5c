#pragma once

#include <string>

#include "battle/battle_fwd.h"
#include "battle/round/base_round.h"

namespace wk {

/// The skills that some early levels lend to a new player.
class NormalRoundNewBieMgr {
public:
    /// Whether the current level has such help.
    static bool IsCanGetLevelWelfare();
    /// Before the battle: raises the lent skills to their levels.
    static void HandleSkillLv(BattleCharacterData& data, int levelId);
    /// In the battle: hands them to the main player.
    static void HandleSkill(int levelId);
    static std::string GetLevelWelfareText(int levelId);
};

/// A level of the campaign. It begins with the novice help, if the level has any.
class NormalRound : public BaseRound {
public:
    void OnInit(const BattleStartData& startData) override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool _isShowWelfare = false;
};

}  // namespace wk
