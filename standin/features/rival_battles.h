#pragma once

#include <string>

#include "standin/player.h"

namespace wk::standin::rival_battles {

/// Keeps a replay for a raid that was never fought here, such as one that a seeded player is said to have made, so that
/// its record can be watched: both sides as they stand when it is, and no moves.
void KeepUnfoughtRaid(Player& attacker, Player& defender, const std::string& roundId);

}  // namespace wk::standin::rival_battles
