#pragma once

#include <optional>
#include <string>

#include "core/event.h"
#include "lobby/player/lobby_player_data_manager.h"

// What the hero, fortress-skin and mercenary pages share: they star up on fragments, may cover a shortfall with
// universal fragments, and sell a locked one for items.
namespace wk {

/// The tip that refuses switching on the universal-fragment toggle, or nothing when the switch may go on.
std::optional<std::string> UseCostToggleRefusal(bool isOn, bool isEnough, int commomChipId, int commonChipNum);

/// What a star priced in the target's own fragments takes, as the server charges it: the own ones alone when they cover
/// it; else, with `useCommon`, every own one and universal ones for the rest. Spending on its way counts as spent.
Costs StarFragmentCosts(const Cost& price, int commonId, bool useCommon);
/// Whether those fragments are there, the universal ones standing in only where `useCommon` lets them.
bool StarFragmentsCover(const Cost& price, int commonId, bool useCommon);

/// Asks the player to confirm buying for the two-entry `buyCosts`; `buy` sends the request.
void ConfirmItemBuy(const Cost& buyCosts, Action buy);

}  // namespace wk
