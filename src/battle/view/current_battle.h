#pragma once

#include "battle/actors/hero.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/level/level_mgr.h"
#include "engine/base/error.h"

/// Checked access to the running battle. Its views outlive it by the few frames that the lobby takes to load.
namespace wk::CurrentBattle {

inline BattleMode Mode() { return BattleMain::curBattleMode; }

template <class... Modes>
bool IsMode(Modes... modes) {
    return ((Mode() == modes) || ...);
}

/// Two players share the clock in these modes, so no panel of one of them stops it.
inline bool CanPause() { return !IsMode(BattleMode::TeamElite, BattleMode::Arena); }

template <class T>
T& Require(T* part) {
    if (!part) throw Error("no such battle is running");
    return *part;
}

inline Hero& MainHero() { return Require(PlayerMgr::mainPlayer.get()); }
/// The team-mate or the opponent.
inline Hero& OtherHero() { return Require(PlayerMgr::OtherHero()); }
inline BattleCharacterData& Record() { return Require(MainHero().battleCharacterData.get()); }
inline SkillComp& Skills() { return *MainHero().skillComp; }
inline LevelData& Level() { return Require(LevelMgr::curLevelData.get()); }
inline MapObj& Map() { return Require(BattleRound::GetMapObj(PlayerMgr::MainUid())); }

template <class T>
T& Round() {
    return Require(BattleRound::Round<T>());
}

/// The battle running when it is made, kept by what resumes after a reply, a wait or an advert: its battle may have
/// been torn down meanwhile, or another begun, and then nothing of it may be asked for.
class Asked {
public:
    Asked() : generation_(BattleRound::generation()) {}

    /// That battle is still the one running.
    bool IsRunning() const { return generation_ == BattleRound::generation(); }

private:
    int generation_;
};

}  // namespace wk::CurrentBattle
