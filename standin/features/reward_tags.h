#pragma once

#include "standin/player.h"

namespace wk::standin {

/// Tells the client that an item just granted is the player's first of it, or changed what the player has.
void PushRewardTag(Player& player, int itemId, int count, bool isNew);

}  // namespace wk::standin
