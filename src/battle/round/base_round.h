#pragma once

#include "battle/battle_start_data.h"
#include "core/event.h"

namespace wk {

/// The rules that all modes share: when a battle is lost or won, and when it waits for the player.
class BaseRound : public Object {
public:
    /// The round that plays by the rules of a mode.
    static std::shared_ptr<BaseRound> Create(BattleMode mode);

    virtual void OnInit(const BattleStartData&) {}
    /// Applies the rules and then, unless one of them holds the frame, updates level, players and monsters.
    virtual void OnUpdate();
    virtual void OnDestroy() {}

protected:
    enum class Frame { GoesOn, Ends };

    /// The skill picks that are still owed to the main player.
    static int& PendingPicks();
    /// What a panel calls when the player is done with it.
    Action ResumeAndFire(const Event<>& event);

    virtual void HandleDeath();
    virtual Frame OnAllMonstersKilled();
    virtual bool IsWonAtTimeLimit() const { return false; }
    /// A mode's own rule, between the time limit and the pending picks.
    virtual Frame ApplyOwnRule() { return Frame::GoesOn; }
    virtual Frame OnPicksPending();
};

/// The elite levels, the collection trial and the ruins play by the base rules alone.
using EliteRound = BaseRound;
using CollectionRound = BaseRound;
using RuinsRound = BaseRound;

}  // namespace wk
