#pragma once

#include "proto/growth/db_mercenary.pb.h"
#include "standin/player.h"

namespace wk::standin {

/// The player's mercenaries, as the client receives them.
md::UserMercenaryData& MercenariesOf(Player& player);
/// What every owned mercenary adds to the attack, by the client's rule.
int MercenaryAttackOf(Player& player);

}  // namespace wk::standin
