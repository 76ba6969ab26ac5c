#pragma once

#include "standin/player.h"

/// How many adverts of each placement a player has watched today.
namespace wk::standin::ads {

inline constexpr int kDailyLimit = 3;

/// Counts one watched advert of the placement, refusing one past the day's limit.
void SpendView(Player& player, int adId);
/// Whether the placement has a view left today.
bool HasViewLeft(Player& player, int adId);

}  // namespace wk::standin::ads
