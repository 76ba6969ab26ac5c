#pragma once

#include <string>
#include <vector>

#include "proto/social/db_custom_team.pb.h"
#include "standin/player.h"

// The two-player teams for elite levels, which the players share.
namespace wk::standin::teams {

/// The uids of the team that `leaderUid` leads, the leader first; empty when it leads none.
std::vector<std::string> MembersLedBy(World& world, const std::string& leaderUid);
/// The id of the team that the player leads for the level, founded when there is none; refused for a member.
std::string LeadTeam(Player& leader, int level);
/// Ends the team that `leaderUid` leads while nobody has joined it, so that the leader is free again.
void EndLoneTeam(World& world, const std::string& leaderUid);
/// What an invitation says for itself, the level and its words, checked as a message is; the rest is the server's
/// to write, so that a round id or a count of the sender's own never reaches the invitee.
md::InviteJoinTeamMessage InvitationAsSent(const md::InviteJoinTeamMessage& sent);
/// Makes the two a team for the level at once, as an accepted invitation would; for setting accounts up.
void FormTeam(Player& leader, Player& mate, int level);

}  // namespace wk::standin::teams
