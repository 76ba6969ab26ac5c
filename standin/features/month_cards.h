#pragma once

#include "standin/player.h"

namespace wk::standin::month_cards {

/// The card is bought and has not run out; a lifelong card never does.
bool Holds(Player& player, int cardId);

}  // namespace wk::standin::month_cards
