#pragma once

#include <string>
#include <vector>

#include "proto/common/db_gift.pb.h"
#include "proto/player/db_user.pb.h"
#include "standin/player.h"

namespace wk::standin::friends {

bool AreFriends(Player& player, const std::string& uid);
/// The player's friends, by uid: as many as a friend list may hold, however many players there are.
std::vector<Player*> FriendsOf(Player& player);
/// The player has put `uid` on its black list.
bool HasBlackListed(Player& player, const std::string& uid);
/// Either of the two has black-listed the other.
bool AreBlocked(Player& player, const std::string& uid);
/// Whether the player is online, in a battle, or how long ago it left. Seeded players keep a fixed schedule.
md::UserStatus StatusOf(Player& player);
bool IsOnline(Player& player);

/// Another player whom a request names: refused for oneself or for nobody.
Player& Other(Player& player, const std::string& uid);

// For the seeded players' doings and for setting accounts up.
void Befriend(Player& a, Player& b);
/// `from` asks `to` to be friends.
void ApplyTo(Player& from, Player& to);
void BlackList(Player& player, Player& other);
/// `from` sends today's stamina to its friend `to`.
void GiveGift(Player& from, Player& to);
/// The day's stamina that `from` sends, to a friend or to a master or apprentice, unclaimed.
md::GiftItem StaminaGift(const Player& from);

}  // namespace wk::standin::friends
