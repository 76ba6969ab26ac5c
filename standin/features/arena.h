#pragma once

#include <string>

#include "standin/player.h"

/// The arena's rules, for the features and tests that set a season up.
namespace wk::standin::arena {

/// Signs the player up for the running season; refuses a second sign-up.
void Enter(Player& player);
/// Scores a duel for both sides and records it for both; gives the attacker's change of score.
int Duel(Player& attacker, Player& defender, bool attackerWon, const std::string& roundId, int64_t startTime);

}  // namespace wk::standin::arena
