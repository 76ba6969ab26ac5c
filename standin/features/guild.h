#pragma once

#include <string>

#include "standin/player.h"

// The guilds that the players share. See docs/STANDIN.md.
namespace wk::standin::guild {

/// Makes the player a member of the strongest seeded guild, joined `daysAgo` days back, so that its welfare, boss and
/// war are open at once. Leaves a player who is in a guild as it is.
void JoinSeededGuild(Player& player, int daysAgo);

}  // namespace wk::standin::guild
