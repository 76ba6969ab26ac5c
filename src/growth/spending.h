#pragma once

#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"

namespace wk {

/// The callback of a request that spends `costs`, which stay held as spent until the request ends (answered, refused
/// or given up). Until the answer comes the bag still counts them, so another spend priced on the same items meanwhile,
/// on another target or in another window, would be offered what this one takes and refused.
template <md::CMD kId>
Delegate<const ReplyOf<kId>&> HoldingCosts(const Costs& costs, Delegate<const ReplyOf<kId>&> callback = {}) {
    return [spend = LobbyPlayerDataManager::Instance().HoldSpend(costs), callback](const ReplyOf<kId>& reply) {
        callback(reply);
    };
}

}  // namespace wk
