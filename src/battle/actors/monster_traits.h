#pragma once

#include <span>

#include "battle/battle_fwd.h"
#include "config/array.h"

// The buffs that a monster is born with. A faulty entry or condition is logged and left out.
namespace wk {

struct LevelData;

/// Each entry is [code, values...], with rates as whole percents.
void HandleMonsAttrEntry(Monster& mons, std::span<const Configs::Array<int>> entries);
/// The level's conditions, and then the debuff resistances that grow with its number.
void HandleChallengeMonsterCondition(Monster& mons, const LevelData& level);

}  // namespace wk
