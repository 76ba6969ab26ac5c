/*
 * Carries the login talk with the login service and gives the fallback answers for what a host
 * lacks. Pre-login gets a channel token, posts it, follows redirects by rewriting
 * `GameConst::TerminalAPI`, and on success stores the account's open id and starts analytics.
 * Terminal login builds on the same request, adds the chosen server and scene, and turns the reply
 * into an `MLoginRsp`. Request building, token and storage go through virtual methods, so a bridge
 * changes the flow without replacing it.
 */
#include "net/platform/platform_base.h"

#include "core/analytics/ga_dot_manager.h"
#include "core/analytics/ta_manager.h"
#include "core/log/log.h"
#include "core/storage_key.h"
#include "engine/io/files.h"
#include "engine/io/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "net/events.h"
#include "net/login/http_mgr.h"
#include "net/login/server_manager.h"
#include "net/login/split_server_manager.h"
#include "proto/common/enum.pb.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr char kNoDesktopPop[] = "----当前平台没有添加到桌面弹窗-----";
constexpr char kNoCommonUse[] = "----当前平台不能设为常用-----";

// Starts from `TermialError`, so a reply that passes none of the three tests stays a failure, with
// the service's own code and message kept in `code2` and `text` for the caller to show.
MLoginRsp ResultOf(const ResponseComm& reply) {
    MLoginRsp result{.code = ELoginCode::TermialError, .code2 = reply.Code, .text = reply.Message};
    if (reply.IsSuccess()) {
        result.code = ELoginCode::Success;
        result.rspData = *reply.Data;
    } else if (reply.IsRedirect()) {
        // A redirect carries its address in the message field, so `text` and `APIRedirectURL` hold
        // the same string here.
        result.code = ELoginCode::APIRedirect;
        result.APIRedirectURL = reply.Message;
    } else if (reply.IsServerFull()) {
        result.code = ELoginCode::ServerFull;
    }
    return result;
}

}  // namespace

md::PHONE_OS PlatformBase::GetPhoneOS() const { return md::PHONE_OS_OTHERS; }

// An empty result means that no account is remembered; `PlatformAndroid::Login` then goes through
// the channel.
std::string PlatformBase::TryGetLocalOpenID() const { return GetLocalStorage(StorageKey::LOGIN_API_OPENID, ""); }

// Storing "" is how a logout forgets the account, since `TryGetLocalOpenID` gives the same answer
// for an emptied key as for a missing one.
void PlatformBase::SetLocalOpenID(const std::string& openId) { SetLocalStorage(StorageKey::LOGIN_API_OPENID, openId); }

// Fields common to both login steps. `GetPhoneOS` and `GetDeviceId` are virtual, so the bridge's
// answers go out, not the neutral ones of this class.
LoginRequest PlatformBase::GetPreLoginRequest(const std::string& openId, const std::string& openToken) const {
    return {.OpenID = openId,
            .OpenToken = openToken,
            .LoginType = md::LOGIN_TYPE_SDK,
            .ChannelID = static_cast<int>(GameConst::PlatformType),
            .ExtraParams = std::to_string(GameConst::channelSubPackId),
            .OS = GetPhoneOS(),
            .Version = GameConst::CodeVersion,
            .TaDistinctId = TAManager::getDistinctId(),
            .DeviceId = GetDeviceId()};
}

Task<std::optional<PreLoginResponseComm>> PlatformBase::preLoginFlow() {
    // `hops` is the number of redirects already followed: 0 while the first reply is judged, 1
    // after one move.
    for (int hops = 0;; ++hops) {
        Log::LogInfo("预登录请求开始");
        // Must come before `getCurOpenID`: on Android it is the channel login in here that fills
        // in the uid which that method returns. A cached token comes back without another login.
        const std::string token = co_await retryPlatformLogin();
        const std::string request = GetPreLoginRequest(getCurOpenID(), token).ToJson();
        const auto reply = ParsePreLoginReply(co_await HttpMgr::StartReq(HttpRoutePath::prelogin, request));
        if (reply && reply->IsOk()) Log::LogInfo("预登录成功");
        if (reply && reply->IsSuccess()) OnPreLogin(*reply->Data);
        // Refusals other than a redirect go back to the caller as they are, and an unreadable
        // reply goes back as none.
        if (!reply || !reply->IsRedirect()) co_return reply;
        if (!MayFollowRedirect(GameConst::TerminalAPI, reply->Message, hops)) co_return std::nullopt;
        // This is global state and outlasts the flow; the next redirect is judged against the new
        // address.
        GameConst::TerminalAPI = reply->Message;
    }
}

void PlatformBase::OnPreLogin(const PreLoginResponse& data) {
    Log::LogInfo("预登录数据正常");
    // Set before `initializeGADot`, which passes the flag on to the analytics service.
    IsCreateNewAccount = data.IsCreateNewAccount;
    SetLocalOpenID(data.OpenId);
    initializeGADot();
    // The publishing partner's mini-game SDK would start here (`PublisherWXSdkMgr::init`), once an open id is known; no
    // host of ours has it (nor its failure line "测试 PublisherSDK初始化失败::{0}"), nor its empty `onReActive`,
    // `onViewContent`, `SetOpenId`, `OnAppStart` and `AddTrack`.
}

// The service itself skips a device that has registered before ("本地记录GADot已初始化"), except on the channel build.
void PlatformBase::initializeGADot() const {
    Log::LogInfo("初始化GADot");
    GADotManager::init();
    GADotManager::initialize(IsCreateNewAccount);
}

// Not virtual, unlike the steps around it: every bridge posts the same terminal login, and a host adds its own fields
// through `GetServerTokenParam`.
Task<MLoginRsp> PlatformBase::LoginTermail(std::string openId, std::string openToken) {
    // The request is complete before the task is returned, so later changes to the selected server
    // or the scene do not reach it.
    return getServerToken(GetServerTokenParam(openId, openToken));
}

// Reads the selected server at the time of the call, so the player's choice must be made before
// the login starts.
LoginRequest PlatformBase::GetServerTokenParam(const std::string& openId, const std::string& openToken) const {
    LoginRequest request = GetPreLoginRequest(openId, openToken);
    request.ServerGroupId = SplitServerManager::Instance().selectedServerID;
    request.ExtraJson.SceneID = sceneId;
    return request;
}

// Takes the request by value because a coroutine outlives the caller's expression; a reference to
// the temporary from `LoginTermail` could dangle.
Task<MLoginRsp> PlatformBase::getServerToken(LoginRequest request) {
    const auto reply = ParseLoginReply(co_await HttpMgr::StartReq(HttpRoutePath::login, request.ToJson()));
    if (!reply) co_return MLoginRsp{.code = ELoginCode::TermialError};

    const bool isNewOnQQ =
        GameConst::PlatformType == EPlatformType::QQMiniGame && ServerManager::GetIsCreateNewAccount();
    // Refusals and a full server pass this test as well as successes. Only a redirect, or a new
    // account on QQMiniGame, goes without the notice.
    if (!reply->IsRedirect() && !isNewOnQQ) ViewHelper::ShowPublicSysNoticView(false);
    co_return ResultOf(*reply);
}

// A platform without a shop answers at once that nothing was paid.
Task<std::optional<PlatformPayResult>> PlatformBase::Pay(const PlatformPayParam&) {
    return FromResult<std::optional<PlatformPayResult>>(std::nullopt);
}

// Copies for real and answers: a copy button that did nothing and said nothing would leave the player guessing.
void PlatformBase::SetClipboardData(const std::string& text, std::function<void(bool)> handler) {
    Platform::SetClipboard(text);
    // Reads the clipboard back, so the handler hears false when the text did not arrive.
    if (handler) handler(Platform::Clipboard() == text);
}

void PlatformBase::Share(const ShareParam&) {
    Log::LogWarning("[分享]成功:");
    // Set before the event, so that listeners already see the flag.
    IsShareSuccess = true;
    EventDispatcher::Fire(kGameShare);
}

void PlatformBase::openGameGroup() { Log::LogWarning("----当前平台没有游戏圈功能-----"); }

void PlatformBase::NavigateToSideBar() { Log::LogWarning("----当前平台没有侧边栏-----"); }

/// Without a host, only web addresses open.
bool PlatformBase::OpenUrl(const std::string& url) { return Platform::OpenUrl(url); }

bool PlatformBase::HasFirstPop() {
    Log::LogWarning(kNoDesktopPop);
    return false;
}

void PlatformBase::CreateFirstPop(Callback onSendPsg) {
    Log::LogWarning(kNoDesktopPop);
    // The flag precedes the event and the callback comes last, so both listeners and caller find
    // the entry from the desktop recorded.
    IsEnterFromDesktop = true;
    EventDispatcher::Fire(kTTGameEnterForegroundForDesktop);
    if (onSendPsg) onSendPsg();
}

// The qualified name bypasses virtual dispatch: a bridge that overrides only `HasFirstPop` still
// gets false from here.
Task<bool> PlatformBase::HasFirstPopkuaishou() { co_return PlatformBase::HasFirstPop(); }

// The callback is not run, unlike in `CreateFirstPop`, so a caller cannot count on it to continue.
void PlatformBase::CreateFirstPopkuaishou(Callback) { Log::LogWarning(kNoDesktopPop); }

Task<bool> PlatformBase::HasCommonUsekuaishou() {
    Log::LogWarning(kNoCommonUse);
    co_return false;
}

void PlatformBase::AddCommonUsekuaishou(Callback) { Log::LogWarning(kNoCommonUse); }

void PlatformBase::getGameClubData(std::function<void(const GameClubData*)> handler) {
    // Null tells the caller that there is no club data; it arrives during the call itself.
    if (handler) handler(nullptr);
}

std::string PlatformBase::GetLocalStorage(const std::string& key, const std::string& fallback) const {
    // Keys are used as given. Keeping players on one device apart is up to the caller, as
    // `PlatformManager` does with the uid.
    return KeyValueStore::Device().Get(key, fallback);
}

void PlatformBase::SetLocalStorage(const std::string& key, const std::string& value) {
    KeyValueStore::Device().Set(key, value);
}

void PlatformBase::ClearLocalStorage(const std::string& key) { KeyValueStore::Device().Erase(key); }

void PlatformBase::WriteFileSync(const std::filesystem::path& path, const std::string& content) {
    Files::WriteAtomic(path, content);
}

void PlatformBase::DeleteFileSync(const std::filesystem::path& path) { Files::Delete(path); }

void PlatformBase::SetPreferredFramesPerSecond(int fps) { Screen::targetFrameRate = fps; }

}  // namespace wk
