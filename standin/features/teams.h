#pragma once

#include <string>
#include <vector>

#include "standin/player.h"

// The two-player teams for elite levels, which the players share.
namespace wk::standin::teams {

/// The uids of the team that `leaderUid` leads, the leader first; empty when it leads none.
std::vector<std::string> MembersLedBy(World& world, const std::string& leaderUid);
/// Makes the two a team for the level at once, as an accepted invitation would; for setting accounts up.
void FormTeam(Player& leader, Player& mate, int level);

}  // namespace wk::standin::teams
