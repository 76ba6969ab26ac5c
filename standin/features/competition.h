#pragma once

namespace wk::standin {
class Player;
}

/// The points competitions, for the campaign that feeds them.
namespace wk::standin::competition {

/// The stamina multiplier that the player chose and that still runs; 1 without one.
int EnergyRate(Player& player);

}  // namespace wk::standin::competition
