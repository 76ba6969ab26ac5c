#pragma once

#include "battle/battle_mode.h"
#include "battle/level/level_data.h"

namespace wk {

/// Plans a level of the mode from its table rows, with times counted from `startTime`. `previous` is the challenge
/// floor that has just been cleared, or null. Throws on a missing or malformed row.
LevelData BuildLevel(BattleMode mode, int levelNum, float startTime, const LevelData* previous);

}  // namespace wk
