/*
 * Routes the game's platform calls to a single bridge, picked by `GameConst::PlatformType` and
 * built on first use. Nearly everything passes through `CurPlatform`, which also keeps the
 * bridge's type up to date. On top of the bridge this layer adds keys per player, the remembered
 * frame rate, and steps that run once in a run. `OnInit` restores the frame rate through the same
 * storage calls that the settings use.
 */
#include "net/platform/platform_manager.h"

#include <map>

#include "config/tables/channel_param.h"
#include "core/log/log.h"
#include "core/storage_key.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_android.h"
#include "net/platform/platform_mini_host.h"
#include "net/ports.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kGameId = 2;
/// The rate of a device that has chosen none.
constexpr const FrameRateOption& kDefaultFrameRate = kFrameRateOptions[1];

// Null until the first `CurPlatform` call.
PlatformBase* bridge = nullptr;
// This flag and the next are only ever set, so their steps do not repeat within a run, not even
// after a new login.
bool isDelayInit = false;
bool hasRequestAuthor = false;

// The uid follows the key without a separator: key "K" and uid "17" give "K17". A value must be
// read and cleared with the same `withSetUID` it was written with.
std::string FullKey(const std::string& key, bool withSetUID) { return withSetUID ? key + ports::Uid() : key; }

int ForThisPlatform(const std::map<EPlatformType, int>& values) {
    const auto found = values.find(GameConst::PlatformType);
    return found == values.end() ? 0 : found->second;
}

}  // namespace

void PlatformManager::CreatePlatform() { CurPlatform().platformType = GameConst::PlatformType; }

/// A build for a mini-game host gets the desktop stand-in of the hosts. A channel of the other kind, chosen later in
/// the run, gets a bridge of its own; the first stays for what it still has in flight.
PlatformBase& PlatformManager::CurPlatform() {
    // Only the kind of bridge matters: going from WX to KS keeps the same `PlatformMiniHost`,
    // while going from WX to a type it does not serve builds a `PlatformAndroid`.
    const bool hosted = PlatformMiniHost::Serves(GameConst::PlatformType);
    if (bridge == nullptr || hosted != (dynamic_cast<PlatformMiniHost*>(bridge) != nullptr)) {
        bridge = hosted ? static_cast<PlatformBase*>(new PlatformMiniHost) : new PlatformAndroid;
    }
    // Refreshed on each call, because the type can change without a new bridge and methods such as
    // `IsOpenSideBarGift` read it.
    bridge->platformType = GameConst::PlatformType;
    return *bridge;
}

void PlatformManager::OnInit() {
    Log::LogInfo("进行平台初始化");
    CurPlatform().OnInit();
    // With nothing stored, no code matches, so the default of 45 is applied and its code "0" is
    // stored.
    SetPreferredFramesPerSecond(GetPreferredFramesPerSecond());
}

void PlatformManager::OnUpdate() {
    // Goes round `CurPlatform` so that a frame before start-up does not create a bridge.
    if (bridge != nullptr) bridge->OnUpdate();
}

void PlatformManager::OnLogin(const md::LoginRsp& login) {
    SetLocalStorage(StorageKey::IS_NOT_POPMONTHCARDMSGVIEW_WATCHAD_THISLOGIN, "0");
    // Kept per player, so the uid must already be known when this is called.
    SetLocalStorage(StorageKey::IS_CLOSE_COMBATVALUPGRADE_AUTO_POP, "0", true);
    CurPlatform().OnLogin(login);
}

void PlatformManager::delayInit() {
    // The flag is set before the bridge runs, so a nested call does nothing either.
    if (!std::exchange(isDelayInit, true)) CurPlatform().delayInit();
}

void PlatformManager::ExitGame() {
    CurPlatform().ExitGame();
    OnExitGame();
}

std::string PlatformManager::GetLocalStorage(const std::string& key, const std::string& fallback, bool withSetUID) {
    return CurPlatform().GetLocalStorage(FullKey(key, withSetUID), fallback);
}

void PlatformManager::SetLocalStorage(const std::string& key, const std::string& value, bool withSetUID) {
    CurPlatform().SetLocalStorage(FullKey(key, withSetUID), value);
}

void PlatformManager::ClearLocalStorage(const std::string& key, bool withSetUID) {
    CurPlatform().ClearLocalStorage(FullKey(key, withSetUID));
}

void PlatformManager::SetPreferredFramesPerSecond(int fps) {
    CurPlatform().SetPreferredFramesPerSecond(fps);
    const auto option = std::ranges::find(kFrameRateOptions, fps, &FrameRateOption::framesPerSecond);
    // Other rates apply to this run only: after 60, a call with 50 leaves "1" stored, and the next
    // start is back at 60.
    if (option != std::end(kFrameRateOptions)) SetLocalStorage(StorageKey::SYSTEM_SETTING_FRAMERATE, option->code);
}

int PlatformManager::GetPreferredFramesPerSecond() {
    const std::string stored = GetLocalStorage(StorageKey::SYSTEM_SETTING_FRAMERATE);
    // `stored` is a `std::string`, so the codes are compared by content and not by pointer. An
    // unknown code falls back to the default like a missing one.
    const auto option = std::ranges::find(kFrameRateOptions, stored, &FrameRateOption::code);
    return (option != std::end(kFrameRateOptions) ? *option : kDefaultFrameRate).framesPerSecond;
}

void PlatformManager::TryUpdateUserInfo() {
    // Marked as asked before anything else is checked, so a refusal is not followed by a second
    // prompt in the same run.
    if (std::exchange(hasRequestAuthor, true)) return;
    if (ports::IsAlreadySetUserInfoWithPlatform()) return Log::LogInfo("已经获取并设置过平台数据了");
    Log::LogInfo("拉起授权");
    // A null profile means that access was not granted. `PlatformAndroid` does not answer at all,
    // so there neither branch runs.
    TryGetUserInfo([](const PlatformUserInfo* profile) {
        if (profile != nullptr) return ServerManager::UpdatePlayerInfoWithPlatform();
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"授权失败！请点击右上角的左侧按钮后在设置内允许授权"});
    });
}

void PlatformManager::TryGetUserInfo(std::function<void(const PlatformUserInfo*)> callback) {
    Log::LogInfo("尝试获取玩家平台信息, Authorized:{0}, UserInfo:{1}", Authorized, UserInfo.has_value());
    // Needs both the grant and the data. The pointer leads into the static `UserInfo`, so a
    // callback that needs the profile later should copy it.
    if (Authorized && UserInfo) return callback(&*UserInfo);
    CurPlatform().TryGetUserInfo(std::move(callback));
}

void PlatformManager::EnterCustomerService() {
    if (!HasCustomerService()) return Log::LogError("没有客服功能!!");
    CurPlatform().EnterCustomerService();
}

int PlatformManager::GetPlatformTaskId() {
    // Channels without an entry give 0, which stands for no task.
    return ForThisPlatform({{EPlatformType::HW, 200003}, {EPlatformType::WX, 200007}, {EPlatformType::KS, 200009}});
}

int PlatformManager::GetPlatformSetNoramlAPPTaskId() {
    return ForThisPlatform({{EPlatformType::WX, 200006}, {EPlatformType::KS, 200008}});
}

const Configs::ChannelParamItem* PlatformConfigManager::GetCurChannelParamItem() {
    // Both game and channel must match; a channel without such a row gives null, which callers
    // have to check.
    return Configs::ChannelParam().FindIf([](const Configs::ChannelParamItem& row) {
        return row.GameID == kGameId && row.ChannelID == static_cast<int>(GameConst::PlatformType);
    });
}

}  // namespace wk
