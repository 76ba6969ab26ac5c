#include "lobby/player/lobby_reward_manager.h"

#include "net/session/socket_manager.h"

namespace wk {

void LobbyRewardManager::Init() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_REWARD_EXTEND>({this, &LobbyRewardManager::OnRewardExtendNotice});
}

// Takes the decoded notice rather than its status and packet: the socket hands a handler only a notice that came with
// status 0 and decoded.
void LobbyRewardManager::OnRewardExtendNotice(const md::NoticeRewardExtend& notice) {
    nowList = notice.rewardlist();
    EventDispatcher::Fire(kNoticeRewardExtend, notice.rewardlist());
}

}  // namespace wk
