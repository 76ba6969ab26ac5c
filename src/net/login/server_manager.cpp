#include "net/login/server_manager.h"

#include <algorithm>
#include <limits>
#include <map>

#include "core/analytics/ta_manager.h"
#include "core/app_events.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "net/events.h"
#include "net/login/split_server_manager.h"
#include "net/platform/data_dot_manager.h"
#include "net/platform/platform_manager.h"
#include "net/platform/platform_report_manager.h"
#include "net/platform/purchase_manager.h"
#include "net/ports.h"
#include "net/session/one_shot.h"
#include "net/session/socket_manager.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "proto/session/notice.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr float kReconnectTimeOut = 10;
constexpr float kReconnectWindowDelay = 2;

const std::map<int, const char*> kOfflineTips = {
    {md::OFFLINE_LOGIN_OTHER, "当前帐号已在其他地方登录"},
    {md::OFFLINE_ACCOUNT_DISABLE, "您的账号已被禁用"},
    {md::OFFLINE_UP_VERSION, "有新的更新可用，请重启游戏应用更新！"},
    {md::OFFLINE_LOGIN_RANGE_LIMIT,
     "根据国家规定，周五、周六、周日和法定节假日每日20时至21时向未成年提供1小时网络游戏服务，"
     "其他时间段本游戏无法为未成年用户提供游戏服务。"},
    {md::OFFLINE_USE_GAME_CHEAT, "检测到游戏运行环境异常，即将退出游戏！"},
    {md::OFFLINE_USE_STOP_SERVER, "游戏正在停服维护哦~待维护完成后再登录吧"},
};

struct Road {
    std::optional<LoginResponse> termialLoginRsp;
    bool isReconnect = false;
    bool isFirstLogin = true;
    std::function<void(bool)> loginCB;

    std::function<void()> reconnectSuccess;
    std::function<void(const MLoginRsp&)> reconnectFailed;
    OneShot reconnectTimeOut;  ///< The time-out's timer, `reconnectTimerId`.
    OneShot reconnectWindow;   ///< The waiting window's timer, `reconnectShowWaitViewTimerId`.

    int64_t _serverTime = 0;
    OneShot nextSecond;  ///< The one-second advance's timer.
    double givenAt = 0;  ///< When the server last gave its time, on the unscaled clock.
    int64_t secondsSinceGiven = 0;
};

Road& road = Immortal<Road>();

void doLoginCB(bool succeeded) {
    const auto onDone = std::exchange(road.loginCB, nullptr);
    if (!onDone) return;
    Guarded([&] { onDone(succeeded); });
    SocketManager::ForgetHandledClose();
}

void clearReconnectTimerOut() { road.reconnectTimeOut.Cancel(); }

/// The waiting window goes even when its delay has not run out yet.
void clearReconnectShowWaitViewTimer() {
    if (road.reconnectWindow.Cancel()) UIManager::CloseWindow(WindowModel::CommonWattingView);
}

/// Stops the reconnect's timers and drops its callbacks.
void EndReconnect() {
    clearReconnectTimerOut();
    clearReconnectShowWaitViewTimer();
    road.reconnectSuccess = nullptr;
    road.reconnectFailed = nullptr;
}

void onReconnectFailed(const MLoginRsp& result) {
    const auto onFailed = road.reconnectFailed;
    EndReconnect();
    if (onFailed) onFailed(result);
}

void onReconnectSuccess() {
    const auto onReconnected = road.reconnectSuccess;
    EndReconnect();
    if (onReconnected) onReconnected();
}

void onLoginFailHandle(const MLoginRsp& result) {
    if (road.isReconnect) return onReconnectFailed(result);
    Log::LogError("登陆流程出现错误:{0}", result.ToLogText());
    ViewHelper::ShowMessage(result.text.empty() ? "网络状态不佳，请先检查网络再重试" : result.text);
    doLoginCB(false);
}

void onLoginSuccess(const md::LoginRsp& response) {
    Log::LogInfo("登陆成功:");
    ServerManager::isLoginSuccess = true;
    GameConst::IsOpenMiniGame = response.isopenminigame();
    Guarded([&] { TAManager::login(response.uid()); });
    DataDotManager::loopTrackOnlineTime();
    if (std::exchange(road.isFirstLogin, false)) ServerManager::UpdatePlayerInfoWithPlatform();
    ports::PlayerDataOnLogin(response);
    PurchaseManager::OnLogin();
    PlatformManager::OnLogin(response);
    doLoginCB(true);
    ServerManager::QQMiniTryReportCreateRole();
    EventDispatcher::Fire(kLoginSuccess, response);
}

void onDoLoginLobby(const ReplyOf<md::CMD_LOGIN>& reply) {
    Log::LogInfo("发送登陆消息 结果:{0}", reply.status);
    // Cleared by a return to login, which ends this login: it did not fail, and there is nothing to tell.
    if (reply.status == kStatusCleared) return;
    if (!reply) {
        // A login answered with a body that does not decode was taken: kept open, its session's notices reached the
        // managers on the login screen and filled them with an account that never entered, offered to the next one.
        if (reply.status == 0 && !road.isReconnect) SocketManager::DisconnectServer();
        return onLoginFailHandle({.code = ELoginCode::LoginMsgFailed, .code2 = reply.status, .text = reply.errorText});
    }
    onLoginSuccess(*reply);
    // Run after any login, not only a reconnect's: a login begun while a reconnect ran takes its place, and the
    // reconnect's time-out and waiting window must not outlive it.
    onReconnectSuccess();
}

void doLoginLobby() {
    Log::LogInfo("执行发送登陆消息 开始");
    // During a reconnect this goes to the reconnect's failure, as a failed connect does, not to a pop-up that would
    // leave it waiting out its time-out.
    if (!road.termialLoginRsp) return onLoginFailHandle({.code = ELoginCode::LoginMsgFailed});
    const LoginResponse& login = *road.termialLoginRsp;
    md::Login request;
    request.set_openid(login.OpenID);
    request.set_token(login.Token);
    request.set_uid(login.UserId);
    // Mends a double login: an attempt given up left its login pending, and once resent, its answer ran every step of
    // the login again after this one's.
    SocketManager::ClearSendMsg(md::CMD_LOGIN);
    SocketManager::SendPbMsg<md::CMD_LOGIN>(request, onDoLoginLobby);
}

void onSocketConnectServer(SocketErrorCode result) {
    Log::LogInfo("执行socket连接结果:{0}", EnumName(result));
    if (result != SocketErrorCode::ok) return onLoginFailHandle({.code = ELoginCode::SocketFailed});
    doLoginLobby();
}

void doSocketConnectServer() {
    Log::LogInfo("执行socket连接 开始");
    if (!road.termialLoginRsp) return onLoginFailHandle({.code = ELoginCode::SocketFailed});
    SocketManager::ConnectServer(road.termialLoginRsp->LobbyServerAddr, onSocketConnectServer);
}

Task<MLoginRsp> PlatformLoginFollowingRedirects() {
    for (int hops = 0;; ++hops) {
        Log::LogInfo("执行平台登陆+中控请求 开始");
        MLoginRsp result = co_await PlatformManager::PlatformLogin();
        Log::LogInfo("平台登陆结果:{0}", result.ToLogText());
        if (result.code != ELoginCode::APIRedirect) co_return result;
        if (!MayFollowRedirect(GameConst::TerminalAPI, result.APIRedirectURL, hops)) {
            co_return MLoginRsp{.code = ELoginCode::TermialError, .code2 = result.code2};
        }
        GameConst::ChangeTerminalAPI(result.APIRedirectURL);
    }
}

void onPlatformLogin(const MLoginRsp& result) {
    if (result.code == ELoginCode::Success) {
        road.termialLoginRsp = result.rspData;
        // A new account's role would go to the publishing partner's mini-game SDK here
        // (`PublisherWXSdkMgr::onCreateRole`); no host of ours has it.
        doSocketConnectServer();
    } else if (result.code == ELoginCode::ServerFull) {
        SplitServerManager::Instance().onServerFullHandle(result.text);
        doLoginCB(false);
    } else {
        onLoginFailHandle(result);
    }
}

Task<> doPlatformLogin() { onPlatformLogin(co_await PlatformLoginFollowingRedirects()); }

void onServerKickUser(const ReplyOf<md::CMD_NOTICE_OFF_LINE>& notice) {
    Log::LogError("服务端踢出玩家:{0}", notice.status);
    // A kick names its reason; a notice of zero bytes names none and ends no session.
    if (!notice || notice->ByteSizeLong() == 0) return;
    ServerManager::IsNoticeOffLine = true;
    std::string tip = notice->message();
    if (tip.empty() && kOfflineTips.contains(notice->offlinetype())) tip = kOfflineTips.at(notice->offlinetype());
    ServerManager::QuitGameToLogin(tip, notice->offlinetype());
}

/// The local day's number, which orders days as their "yyyyMMdd" dates do.
int64_t LocalDayOf(int64_t unixSeconds) {
    return (unixSeconds + Time::LocalOffsetSeconds(unixSeconds)) / kSecondsPerDay;
}

/// Sets the clock, and then tells when the new time falls on a later day. The listeners read the clock to see which.
void checkoutIsOvernight(int64_t unixSeconds) {
    const bool isOvernight = LocalDayOf(unixSeconds) > LocalDayOf(ServerManager::ServerTime());
    road._serverTime = unixSeconds;
    if (isOvernight) EventDispatcher::Fire(kOnOvernight);
}

/// A time past any calendar date would break the overnight check's day of it.
bool IsCalendarTime(int64_t unixSeconds) {
    constexpr int64_t kEndOfYear9999 = 253'402'300'799;
    return unixSeconds > 0 && unixSeconds <= kEndOfYear9999;
}

void AdvanceOneSecond();

/// Schedules the one-second advance. Its seconds are counted from when the server last gave its time, not by a timer of
/// a phase of its own: the server gives the second it is in, already under way, so a second counted from any other
/// moment could turn the local clock, and the date, before the server's, and the overnight refreshes would read
/// yesterday's state from a server still in it. Counted so, the local clock turns each second after the server's.
void ScheduleNextSecond() {
    const double due = road.givenAt + static_cast<double>(road.secondsSinceGiven + 1);
    road.nextSecond.Start(static_cast<float>(std::max(0.0, due - Time::UnscaledNow())), AdvanceOneSecond);
}

void AdvanceOneSecond() {
    ++road.secondsSinceGiven;
    if (road._serverTime > 0 && IsCalendarTime(road._serverTime + 1)) checkoutIsOvernight(road._serverTime + 1);
    ScheduleNextSecond();
}

void CountSecondsFromNow() {
    road.givenAt = Time::UnscaledNow();
    road.secondsSinceGiven = 0;
    ScheduleNextSecond();
}

}  // namespace

void ServerManager::QQMiniTryReportCreateRole() {
    if (GetIsCreateNewAccount()) PlatformReportManager::QQMiniTryCustomReport(RoleReport::creatRole);
}

void ServerManager::OnInit() {
    CountSecondsFromNow();
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_OFF_LINE>(onServerKickUser);
}

void ServerManager::BeginLogin(std::function<void(bool)> onDone) {
    Log::LogInfo("登陆流程，开始");
    road.isReconnect = false;
    isLoginSuccess = false;
    // A kick belongs to the session it ended; kept, no later session of the process could reconnect.
    IsNoticeOffLine = false;
    // What was asked before this login must not reach the new session, which may be another account's.
    SocketManager::ClearAllSendMsg();
    // A drop handled before must not hide this login's own connect failure, which would then never be answered.
    SocketManager::ForgetHandledClose();
    road.loginCB = std::move(onDone);
    if (!GameConst::IsNetworkConnected) return onLoginFailHandle({.code = ELoginCode::NetDisconnect});
    doPlatformLogin();
}

// The silent reconnect's attempt count is not taken: every attempt runs the same road.
void ServerManager::ReconnectToServer(std::function<void()> onSuccess,
                                      std::function<void(const MLoginRsp&)> onFailure) {
    road.reconnectSuccess = std::move(onSuccess);
    road.reconnectFailed = std::move(onFailure);
    road.isReconnect = true;
    if (!GameConst::IsNetworkConnected) return onLoginFailHandle({.code = ELoginCode::NetDisconnect});
    if (!road.reconnectWindow.IsSet()) {
        road.reconnectWindow.Start(kReconnectWindowDelay, [] {
            UIManager::OpenWindow(WindowModel::CommonWattingView, {"与服务器连接断开，重连中...", false});
        });
    }
    // Armed before the connect, so that a connect that fails at once ends its time-out too.
    road.reconnectTimeOut.Start(kReconnectTimeOut, [] {
        Log::LogError("重连超时！！");
        onReconnectFailed({.code = ELoginCode::SocketFailed});
    });
    doSocketConnectServer();
}

void ServerManager::QuitGameToLogin(const std::string& tip, md::OFFLINE_TYPE reason) {
    // First, so that nothing sent during the tear-down starts a reconnect.
    isLoginSuccess = false;
    EventDispatcher::Fire(kBeforeQuitGameToLogin);
    Log::LogError("退出到登陆界面，{0}", tip);
    SocketManager::ClearAllSendMsg();
    SocketManager::DisconnectServer();
    // The time-out goes with the waiting window: fired on the login screen, it would fail a reconnect long given up.
    EndReconnect();
    UIManager::CloseAllWindow();
    LogicSceneManager::Instance().ChangeScene(SceneType::Login);
    const bool isSilent = reason == md::OFFLINE_UNREGISTER_ACCOUNT && GameConst::PlatformType == EPlatformType::IOS;
    if (!tip.empty() && !isSilent) ViewHelper::ShowMessage(tip);
    PlatformManager::OnExitGame();
}

void ServerManager::UpdatePlayerInfoWithPlatform() {
    if (!PlatformManager::UserInfo) return;
    const PlatformUserInfo& profile = *PlatformManager::UserInfo;
    md::UpdateRole request;
    md::RoleInfo& role = *request.mutable_roleinfo();
    role.set_issetplatformuserinfo(true);
    role.set_rolename(profile.nickName);
    role.mutable_headimg()->set_headtype(md::HEAD_IMG_CUSTOM);
    role.mutable_headimg()->set_headdata(profile.headIcon);
    SocketManager::SendPbMsg<md::CMD_UPDATE_ROLE>(request);
    Log::LogError(R"(更新玩家信息: {{"nickName":{0},"headIcon":{1}}})", TAValue(profile.nickName).Json(),
                  TAValue(profile.headIcon).Json());
    EventDispatcher::Fire(kUpdatePlayerInfoWithPlatform, profile);
}

bool ServerManager::IsOpenAirplane() { return road.termialLoginRsp && road.termialLoginRsp->IsOpenAirplane; }

// Before the first server value, the device's own Unix time: its local wall clock read as Unix seconds would be off
// by the time zone's offset.
int64_t ServerManager::ServerTime() { return road._serverTime > 0 ? road._serverTime : Time::UtcMilliseconds() / 1000; }

int64_t ServerManager::TimeLeft(int64_t endTime) {
    int64_t left = 0;
    if (!__builtin_sub_overflow(endTime, ServerTime(), &left)) return left;
    return endTime < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

int ServerManager::TimeLeftClamped(int64_t endTime) {
    return static_cast<int>(
        std::clamp<int64_t>(TimeLeft(endTime), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ServerManager::SetServerTime(int64_t unixSeconds) {
    if (!IsCalendarTime(unixSeconds)) return;
    checkoutIsOvernight(unixSeconds);
    // The advance runs from `OnInit` on; before that, a time set stays as it was set.
    if (road.nextSecond.IsSet()) CountSecondsFromNow();
}

}  // namespace wk
