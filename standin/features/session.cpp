// The game login and the small requests that belong to no feature.

#include "proto/lobby/ctl_lobby.pb.h"
#include "proto/player/ctl_user.pb.h"
#include "proto/session/ctl.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

void Login(Player& player, const md::Login&, md::LoginRsp& response) {
    player.User().set_lastlogintime(player.Now());
    player.Publish(LoggedIn{});
    response.set_uid(player.Uid());
    *response.mutable_useinfo() = player.User();
    *response.mutable_roleinfo() = player.Role();
}

void CountLoginDays(Player& player, const DayStarted&) {
    md::UserInfo& user = player.User();
    const bool unbroken = Clock::DayOf(user.todayfirstlogintime()) + 1 == player.GetClock().Today();
    user.set_continuelogindays(unbroken ? user.continuelogindays() + 1 : 1);
    user.set_todayfirstlogintime(player.Now());
}

void EnterLobby(Player& player, const md::EnterLobby& request, md::EnterLobbyRsp&) {
    player.Publish(LobbyEntered{request.islogin()});
}

void GetUserInfo(Player& player, const md::GetUserInfo& request, md::GetUserInfoRsp& response) {
    for (const std::string& uid : request.uids()) {
        if (Player* other = player.GetWorld().FindPlayer(uid)) *response.add_list() = other->User();
    }
}

}  // namespace

WK_STANDIN_FEATURE(Session) {
    routes.Handle<md::CMD_LOGIN>(Login);
    routes.Handle<md::CMD_ENTER_LOBBY>(EnterLobby);
    routes.Handle<md::CMD_GET_USER_INFO>(GetUserInfo);
    routes.Acknowledge<md::CMD_UPDATE_USER_STATUS>();
    routes.Acknowledge<md::CMD_SDK_ACCOUNT_EXPIRED_RE_LOGIN>();
    routes.Acknowledge<md::CMD_REPORT_CLIENT_OVER_STACK>();
    routes.Acknowledge<md::CMD_CHECK_DIRTY_TEXT>();  // No word is forbidden here.
    routes.On<DayStarted>(CountLoginDays);
}

}  // namespace wk::standin
