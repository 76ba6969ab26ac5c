#pragma once

#include "standin/player.h"

namespace wk::standin::activities {

/// Whether an activity of the function runs for the player now.
bool IsFunctionRunning(Player& player, int functionId);

}  // namespace wk::standin::activities
