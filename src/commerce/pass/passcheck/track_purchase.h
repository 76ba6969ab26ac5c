#pragma once

#include <functional>
#include <string>

namespace wk {

/// Sells a paid pass track for items: a top-up offer when the player is short, else a confirmation whose action
/// unlocks the track. The action outlives the selling window, which the confirmation replaces.
void SellTrackForItems(int priceId, int priceNum, const std::string& name, std::function<void()> unlock);

}  // namespace wk
