#pragma once

#include <set>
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
/// What an invitation says for itself, the level and its words, checked as a message is; the rest is the server's
/// to write, so that a round id or a count of the sender's own never reaches the invitee.
md::InviteJoinTeamMessage InvitationAsSent(const md::InviteJoinTeamMessage& sent);
/// The highest elite level that the player has reached, or 0.
int EliteLevelReached(Player& player);
/// Keeps the team that `leaderUid` leads open for its recruitment cards; a seeded leader then declines invitations.
void HoldForCards(World& world, const std::string& leaderUid);
/// The leaders of the teams held open for their cards.
std::vector<std::string> HeldLeaders(World& world);
/// Lets go of the held teams that no card in `listed` names; of those, the ones that nobody joined end.
void ReleaseUnlisted(World& world, const std::set<std::string>& listed);
/// Makes the two a team for the level at once, as an accepted invitation would; for setting accounts up.
void FormTeam(Player& leader, Player& mate, int level);

}  // namespace wk::standin::teams
