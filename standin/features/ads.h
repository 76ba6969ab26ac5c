#pragma once

#include "standin/player.h"

/// How many adverts of each placement a player has watched today.
namespace wk::standin::ads {

inline constexpr int kDailyLimit = 3;

/// Counts one watched advert of the placement, refusing one past the day's limit.
void SpendView(Player& player, int adId);
/// Whether the placement has a view left today.
bool HasViewLeft(Player& player, int adId);

/// A request that an advert paid for has come: the view is one that the client may then report for its tasks.
void Watched(Player& player);
/// Takes up to `reported` of the views that have come today and were not yet reported, and gives how many.
int TakeReportedViews(Player& player, int reported);

}  // namespace wk::standin::ads
