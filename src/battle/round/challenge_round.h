#pragma once

#include "battle/round/base_round.h"

namespace wk {

/// A climb from floor to floor, with at most one revive.
class ChallengeRound : public BaseRound {
public:
    void OnInit(const BattleStartData& startData) override;
    /// Restores the wall and resumes. Does nothing once the battle is over.
    void HandleReveive();

    bool isCanRevive = false;

private:
    void HandleDeath() override;
    Frame OnAllMonstersKilled() override;
    Frame ApplyOwnRule() override;
    Frame OnPicksPending() override;
};

}  // namespace wk
