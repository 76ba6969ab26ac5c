#pragma once

#include "proto/growth/db_newweapon.pb.h"
#include "standin/player.h"

namespace wk::standin {

/// The player's gun record, as the client receives it.
md::UserNewWeaponData& GunsOf(Player& player);
/// The same, only to be read: a request that only looks at the guns leaves them out of its commit's comparison, which
/// walks every copy that the player has drawn.
const md::UserNewWeaponData& ReadGunsOf(Player& player);
/// The attack of the player's equipped gun, by the client's formula.
int GunAttackOf(Player& player);

}  // namespace wk::standin
