#pragma once

#include <optional>
#include <string>
#include <vector>

#include "proto/clan/db_clan.pb.h"

#include "standin/player.h"

// The guilds that the players share. See docs/STANDIN.md.
namespace wk::standin::guild {

/// Makes the player a member of the strongest seeded guild, joined `daysAgo` days back, so that its welfare, boss and
/// war are open at once. Leaves a player who is in a guild as it is.
void JoinSeededGuild(Player& player, int daysAgo);

/// Makes the player the captain of its guild, and the former captain a vice captain.
void TakeCaptaincy(Player& player);

/// Has each seeded player without a guild, and waiting on none, found a small guild that approves its applicants, as
/// many as there are such players, up to four: a server with more guilds to choose from.
void FoundSmallGuilds(World& world);

/// Takes the player out of its guild as if it had never joined: no cool-down, no notice.
void ForgetMembership(Player& player);

/// The player's guild as outsiders see it, without member records; none without a guild.
std::optional<md::Clan> ListedClanOf(Player& player);
/// Every guild's id, in founding order.
std::vector<std::string> GuildIds(World& world);
md::Clan ListedClan(World& world, const std::string& id);
/// The uids of a guild's members, in joining order.
std::vector<std::string> MemberUids(World& world, const std::string& id);

}  // namespace wk::standin::guild
