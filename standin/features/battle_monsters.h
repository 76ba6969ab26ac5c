#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "standin/features/battles.h"

namespace wk::standin {

/// The kinds of monster that a battle could put on the field: those of its level's waves and bosses, and those they
/// bring forth. Modes that draw their waves at the start (arena, raid, guild war) could show those of any draw.
std::set<int> MonstersOf(const RunningBattle& battle);

/// The most that one battle of a normal level shows: the kills of each kind that its waves and bosses bring, with
/// those they bring forth, and the health of all of them as the level scales it (energy shields included); of the
/// level's row or its variant, whichever holds more.
struct LevelYield {
    std::map<int, int64_t> kills;  ///< By kind of monster.
    int64_t health = 0;
};
LevelYield YieldOfNormalLevel(int level);

}  // namespace wk::standin
