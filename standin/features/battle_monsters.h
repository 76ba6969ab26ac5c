#pragma once

#include <set>

#include "standin/features/battles.h"

namespace wk::standin {

/// The kinds of monster that a battle could put on the field: those of its level's waves and bosses, and those they
/// bring forth. Modes that draw their waves at the start (arena, raid, guild war) could show those of any draw.
std::set<int> MonstersOf(const RunningBattle& battle);

}  // namespace wk::standin
