#pragma once

#include <cstdint>

#include "standin/player.h"

namespace wk::standin::world_boss {

/// Signs the player up for the world boss, in the lowest tier.
void SignUp(Player& player);
/// Counts one fight of today's boss with that damage, as if it had been played.
void RecordFight(Player& player, int64_t damage);
/// The tier whose board the player stands on, 0 before the sign-up.
int BoardTier(Player& player);
/// The damage dealt today, made up for a seeded player.
int64_t DamageOfToday(Player& player);

}  // namespace wk::standin::world_boss
