#pragma once

#include <optional>
#include <string>

#include "core/event.h"
#include "lobby/player/lobby_player_data_manager.h"

// What the hero and fortress-skin pages share: both star up on fragments, may cover a shortfall with universal
// fragments, and sell a locked one for items.
namespace wk {

/// The tip that refuses switching on the universal-fragment toggle, or nothing when the switch may go on.
std::optional<std::string> UseCostToggleRefusal(bool isOn, bool isEnough, int commomChipId, int commonChipNum);

/// Asks the player to confirm buying for the two-entry `buyCosts`; `buy` sends the request.
void ConfirmItemBuy(const Cost& buyCosts, Action buy);

}  // namespace wk
