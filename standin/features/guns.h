#pragma once

#include "proto/growth/db_newweapon.pb.h"
#include "standin/player.h"

namespace wk::standin {

/// The player's gun record, as the client receives it.
md::UserNewWeaponData& GunsOf(Player& player);
/// The attack of the player's equipped gun, by the client's formula.
int GunAttackOf(Player& player);

}  // namespace wk::standin
