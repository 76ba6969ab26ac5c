#pragma once

#include "battle/round/base_round.h"

namespace wk {

/// A climb from floor to floor, with at most one revive.
class ChallengeRound : public BaseRound {
public:
    void OnInit(const BattleStartData& startData) override;
    /// Restores the wall and resumes. Does nothing once the battle is over.
    void HandleReveive();
    /// The base rules call it when the wall falls: with the revive right it pauses and offers the revive.
    void HandleDeath() override;

    bool isCanRevive = false;

private:
    Frame OnAllMonstersKilled() override;
    Frame ApplyOwnRule() override;
    Frame OnPicksPending() override;
};

}  // namespace wk
