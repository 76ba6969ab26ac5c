#include "lobby/levels/lobby_change_power_manager.h"

#include "core/log/log.h"
#include "lobby/launch/launch_ports.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "proto/ranking/ctl_competition.pb.h"

namespace wk {

bool ChangePowerItemData::GetIsSelect() const {
    return LobbyChangePowerManager::Instance().GetNowPowerRatio() == ratio;
}

// Asked each time rather than set before a draw (SetIsGrey), so that it follows the energy owned now (isGrey).
bool ChangePowerItemData::GetIsGrey() const {
    return LobbyPlayerDataManager::Instance().GetItemOwnNums(EItemType::Power) < maxPower;
}

int ChangePowerItemData::GetLevelPower() const { return LobbyChangePowerManager::Instance().GetLevelPower() * ratio; }

std::vector<ChangePowerItemData> LobbyChangePowerManager::GetItemListData() const {
    // Read on every call: a list kept from the first competition (an `itemListData`) would offer rates a later one
    // does not have.
    // The rates of the competition being played (`ShortPointCompetitionManager::GetNowPlayShortPointData`) come
    // through a port: the level views cannot see the competition service.
    std::vector<ChangePowerItemData> offers;
    for (const Configs::Array<int>& rate : ports::CompetitionEnergyRates()) offers.push_back({rate[0], rate[1]});
    return offers;
}

// A task in place of a reply callback: the awaited reply is empty unless the status is 0 and it decoded, and a caller
// may await the confirmed rate (`NewSendPbMsg` with a callback would leave it nothing to wait on).
Task<> LobbyChangePowerManager::SendToSelectPowerRate(int rate) {
    md::SelectEnergyRate request;
    request.set_rate(rate);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SELECT_ENERGY_RATE>(request);
    // No multiplier is 1, so an empty body carries no rate in force: the one held stays.
    if (!reply || reply->ByteSizeLong() == 0) co_return;
    Log::LogInfo("设置速率");
    powerRatio = reply->rate();
    EventDispatcher::Fire(kSetPowerRateSuccess);
}

}  // namespace wk
