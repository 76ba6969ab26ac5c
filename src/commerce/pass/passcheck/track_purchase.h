#pragma once

#include <functional>
#include <string>

#include "engine/base/delegate.h"
#include "ui/framework/view_ids.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// Sells a paid pass track for items: a top-up offer when the player is short, else a confirmation whose action
/// unlocks the track. The action outlives the selling window, which the confirmation replaces.
void SellTrackForItems(int priceId, int priceNum, const std::string& name, std::function<void()> unlock);

/// The answer to a track's unlock: once the server agrees, the player is told and the selling window closes.
Delegate<bool> OnTrackUnlocked(std::string name, WindowModel window);

/// A cell of a track's reward grid shows the first reward of its level; a level without a row leaves it as it was.
template <class LevelRow>
void ShowFirstAward(PropItem& cell, const LevelRow* level) {
    // A level row without awards has no first reward to show either.
    if (!level || level->Award.empty()) return;
    cell.isEffectOpen = false;
    cell.SetData(level->Award[0].ValueOr(0, 0), level->Award[0].ValueOr(1, 0));
}

}  // namespace wk
