#include "lobby/levels/lobby_challenge_manager.h"

#include <algorithm>

#include "config/tables/global_base_config.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"

namespace wk {

// The registered handlers take the decoded reply rather than its status and packet: the socket hands a handler only
// a successful reply that decoded.
void LobbyChallengeManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_CHALLENGE_BATTLE_DATA>(
        [this](const md::GetChallengeBattleDataRsp& reply) {
            // A period always allows runs and ends at some time, so an empty body is no record: the one held stays.
            if (reply.ByteSizeLong() == 0) return;
            challengeBattleData = reply;
            EventDispatcher::Fire(kLobbyChallengeBattleDataRefresh);
        });
    SocketManager::RegisteHandler<md::CMD_VIEW_CHALLENGE_BATTLE>([this] { UpdateChallengeRedDotDatas(); });
    // Another account must not see this one's floor and tries before its own record comes.
    EventDispatcher::Add(kOnBackToLogIn, [this] { challengeBattleData.reset(); });
}

void LobbyChallengeManager::GetChallengeBattleDataReq() {
    SocketManager::SendPbMsg<md::CMD_GET_CHALLENGE_BATTLE_DATA>();
}

void LobbyChallengeManager::GetViewChallengeBattleReq() { SocketManager::SendPbMsg<md::CMD_VIEW_CHALLENGE_BATTLE>(); }

void LobbyChallengeManager::UpdateChallengeRedDotDatas() {
    const auto& levels = LobbyBattleLevelManager::battleLevelData;
    const bool isNew = IsChallengeEnterOpen() && levels && !levels->isviewchallengebattle();
    RedDotManager::setRedDotCount(RedDotID::challenge_Kuangchao, isNew ? 1 : 0);
}

bool LobbyChallengeManager::IsChallengeEnterOpen() const {
    constexpr int kOpeningLevelRow = 302;
    return LobbyPlayerDataManager::Instance().GetPlayerPassLevel() >=
           Configs::GlobalBaseConfig().At(kOpeningLevelRow).IntPara;
}

int LobbyChallengeManager::StartFloor() const {
    return challengeBattleData ? std::max(challengeBattleData->currentlevel(), 2) - 1 : 1;
}

}  // namespace wk
