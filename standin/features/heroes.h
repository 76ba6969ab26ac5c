#pragma once

#include "proto/growth/db_hero.pb.h"
#include "standin/player.h"

namespace wk::standin {

/// The player's hero record, as the client receives it.
md::UserHeroData& HeroesOf(Player& player);
/// What the heroes' reached stars add to the attack, by the client's rule: every owned hero counts.
int HeroAttackOf(Player& player);

}  // namespace wk::standin
