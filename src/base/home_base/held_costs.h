#pragma once

#include <optional>
#include <vector>

#include "core/item/prop_data.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {

/// Holds a base job's whole cost as spent until the last copy of the hold is dropped (its reply, refusal or loss), so
/// that a job on another plot, kind or wave sent meanwhile is priced on what this one leaves. Nothing for no cost.
LobbyPlayerDataManager::SpendHold HoldCosts(const std::optional<std::vector<PropData>>& costs);

}  // namespace wk
