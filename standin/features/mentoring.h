#pragma once

#include <string>
#include <vector>

#include "proto/social/db_relationship.pb.h"
#include "standin/player.h"

namespace wk::standin::mentoring {

/// What `uid` is to the player: its master, its apprentice, or nothing.
md::RELATION_TYPE RelationTo(Player& player, const std::string& uid);

/// The player's side: master, apprentice or none.
md::RELATION_TYPE SideOf(Player& player);
/// The player's master with all its apprentices, or the player with its own; empty without a relation.
std::vector<Player*> GroupOf(Player& player);

// For the seeded players' doings and for setting accounts up.
/// `master` takes `apprentice`, whatever the limits.
void Bind(Player& master, Player& apprentice);
/// The player is strong enough to teach, has a place for an apprentice and no master of its own.
bool MayTeach(Player& player);
/// The player registers as a master, as its request would; the caller checks `MayTeach` first.
void RegisterAsMaster(Player& player);
/// `from` asks `to` to become its master, or (`asMaster`) its apprentice.
void ApplyTo(Player& from, Player& to, bool asMaster);

}  // namespace wk::standin::mentoring
