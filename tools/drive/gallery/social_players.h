#pragma once

#include <vector>

#include "standin/player.h"

namespace wk::drive {

/// The seeded players nearest in strength to the player, strongest last.
std::vector<standin::Player*> Neighbours(standin::Player& player, int count);

/// Six friends, two of whom have sent stamina, one black-listed player and the applications of a new role.
void MakeSocialCircle(standin::Player& player);

}  // namespace wk::drive
