#pragma once

#include <string>
#include <vector>

#include "standin/player.h"

// The two-player teams for elite levels, which the players share.
namespace wk::standin::teams {

/// The uids of the team that `leaderUid` leads, the leader first; empty when it leads none.
std::vector<std::string> MembersLedBy(World& world, const std::string& leaderUid);
/// The id of the team that the player leads for the level, founded when there is none; refused for a member.
std::string LeadTeam(Player& leader, int level);
/// Ends the team that `leaderUid` leads while nobody has joined it, so that the leader is free again.
void EndLoneTeam(World& world, const std::string& leaderUid);
/// Makes the two a team for the level at once, as an accepted invitation would; for setting accounts up.
void FormTeam(Player& leader, Player& mate, int level);

}  // namespace wk::standin::teams
