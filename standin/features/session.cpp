// The game login and the small requests that belong to no feature.

#include "engine/text/utf8.h"
#include "proto/lobby/ctl_lobby.pb.h"
#include "proto/player/ctl_user.pb.h"
#include "proto/session/ctl.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "standin/feature.h"
#include "standin/features/forbidden_words.h"

namespace wk::standin {
namespace {

void Login(Player& player, const md::Login&, md::LoginRsp& response) {
    player.User().set_lastlogintime(player.Now());
    // The response copies the user and role only after this event is published, so it carries
    // whatever has changed in them by then.
    player.Publish(LoggedIn{});
    response.set_uid(player.Uid());
    response.set_isopenminigame(true);
    *response.mutable_useinfo() = player.User();
    *response.mutable_roleinfo() = player.Role();
}

// Extends the streak only when the last counted day is yesterday: with 4 days counted up to day
// 100, a start on day 101 gives 5, while one on day 103 gives 1.
void CountLoginDays(Player& player, const DayStarted&) {
    md::UserInfo& user = player.User();
    const bool unbroken = Clock::DayOf(user.todayfirstlogintime()) + 1 == player.GetClock().Today();
    user.set_continuelogindays(unbroken ? user.continuelogindays() + 1 : 1);
    // Must follow the comparison above, which reads the previous value.
    user.set_todayfirstlogintime(player.Now());
}

void EnterLobby(Player& player, const md::EnterLobby& request, md::EnterLobbyRsp&) {
    player.Publish(LobbyEntered{request.islogin()});
}

void GetUserInfo(Player& player, const md::GetUserInfo& request, md::GetUserInfoRsp& response) {
    Bounded(request.uids_size(), 0, kMostLookedUpAtOnce);
    for (const std::string& uid : request.uids()) {
        // An unknown uid is skipped without an error, so the list can be shorter than the request.
        if (Player* other = player.GetWorld().FindPlayer(uid)) *response.add_list() = other->User();
    }
}

/// Each forbidden word becomes a star for each of its characters; the code counts the words hidden.
void CheckDirtyText(Player&, const md::CheckDirtyText& request, md::CheckDirtyTextRsp& response) {
    std::string text = request.text();
    int hidden = 0;
    for (const std::string_view word : kForbiddenWords) {
        const std::string stars(CountCharacters(word), '*');
        // The search resumes behind the stars, by their length and not the word's: a word of 3
        // characters in 9 bytes found at 4 shrinks the text by 6 bytes, and the search goes on at
        // 7.
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + stars.size())) {
            text.replace(at, word.size(), stars);
            ++hidden;
        }
    }
    response.set_text(text);
    response.set_code(hidden);
}

}  // namespace

WK_STANDIN_FEATURE(Session) {
    routes.Handle<md::CMD_LOGIN>(Login);
    routes.Handle<md::CMD_ENTER_LOBBY>(EnterLobby);
    routes.Handle<md::CMD_GET_USER_INFO>(GetUserInfo);
    routes.Acknowledge<md::CMD_UPDATE_USER_STATUS>();
    routes.Acknowledge<md::CMD_SDK_ACCOUNT_EXPIRED_RE_LOGIN>();
    routes.Acknowledge<md::CMD_REPORT_CLIENT_OVER_STACK>();
    routes.Handle<md::CMD_CHECK_DIRTY_TEXT>(CheckDirtyText);
    // The streak hangs on this event, not on the login request.
    routes.On<DayStarted>(CountLoginDays);
}

}  // namespace wk::standin
