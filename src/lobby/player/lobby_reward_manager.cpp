#include "lobby/player/lobby_reward_manager.h"

#include "net/session/socket_manager.h"

namespace wk {

void LobbyRewardManager::Init() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_REWARD_EXTEND>({this, &LobbyRewardManager::OnRewardExtendNotice});
}

void LobbyRewardManager::OnRewardExtendNotice(const md::NoticeRewardExtend& notice) {
    nowList = notice.rewardlist();
    EventDispatcher::Fire(kNoticeRewardExtend, notice.rewardlist());
}

}  // namespace wk
