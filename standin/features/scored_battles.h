#pragma once

#include <cstdint>

#include "standin/player.h"

namespace wk::standin::world_boss {

/// Signs the player up for the world boss, in the lowest tier.
void SignUp(Player& player);
/// Counts one fight of today's boss with that damage, as if it had been played.
void RecordFight(Player& player, int64_t damage);

}  // namespace wk::standin::world_boss
