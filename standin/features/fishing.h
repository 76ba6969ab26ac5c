#pragma once

#include <span>

#include "standin/player.h"

namespace wk::standin::fishing {

/// Lands these fish of one map as a cast of them and its landed end would: a lure taken for each, their rewards
/// granted and the score raised. Refused when the map is locked or does not hold one of them.
void Land(Player& player, int mapId, std::span<const int> fish);

}  // namespace wk::standin::fishing
