#include "net/platform/platform_mini_host.h"

#include "core/app_events.h"
#include "core/game_const.h"
#include "core/timer_mgr.h"
#include "engine/platform/platform.h"
#include "net/events.h"
#include "net/platform/platform_manager.h"

namespace wk {
namespace {

/// How long a host takes to answer its prompt.
constexpr float kHostDelay = 0.5f;
/// The game hall's command that opens a page of its own in a dialog, and the field that names the page, last.
constexpr const char* kHallDialogCommand = "qqgameprotocol:///openembedwebdialog ";
constexpr const char* kHallPageField = " Url=";
constexpr const char* kShortcutKey = "MiniHost_DesktopShortcut";
constexpr const char* kCommonUseKey = "MiniHost_CommonUse";
constexpr const char* kYes = "1";

bool Holds(const char* key) { return PlatformManager::GetLocalStorage(key) == kYes; }

/// Runs `then` once the host has answered.
void AfterTheHost(std::function<void()> then) {
    TimerMgr::AddUnscale(kHostDelay, {[then = std::move(then)](int) { then(); }});
}

}  // namespace

bool PlatformMiniHost::Serves(EPlatformType type) {
    switch (type) {
        case EPlatformType::WX:
        case EPlatformType::TT:
        case EPlatformType::HW:
        case EPlatformType::KS:
        case EPlatformType::QQMiniGame:
        case EPlatformType::QQGame: return true;
        default: return false;
    }
}

bool PlatformMiniHost::HasFirstPop() { return Holds(kShortcutKey); }

void PlatformMiniHost::Prompt(const char* key, Callback done) {
    const bool accepted = !std::exchange(declineNext_, false);
    AfterTheHost([key, accepted, done] {
        if (accepted) PlatformManager::SetLocalStorage(key, kYes);
        if (accepted && key == kShortcutKey) {
            PlatformManager::CurPlatform().IsEnterFromDesktop = true;
            EventDispatcher::Fire(kTTGameEnterForegroundForDesktop);
        }
        if (done) done();
    });
}

void PlatformMiniHost::MakeShortcut(Callback done) { Prompt(kShortcutKey, std::move(done)); }

void PlatformMiniHost::CreateFirstPop(Callback onSendPsg) { MakeShortcut(std::move(onSendPsg)); }

Task<bool> PlatformMiniHost::HasFirstPopkuaishou() { co_return Holds(kShortcutKey); }

void PlatformMiniHost::CreateFirstPopkuaishou(Callback callback) { MakeShortcut(std::move(callback)); }

Task<bool> PlatformMiniHost::HasCommonUsekuaishou() { co_return Holds(kCommonUseKey); }

void PlatformMiniHost::AddCommonUsekuaishou(Callback callback) { Prompt(kCommonUseKey, std::move(callback)); }

/// The club's page is the host's; the player comes back with its data.
void PlatformMiniHost::openGameGroup() {
    AfterTheHost([] { EventDispatcher::Fire(kGameEnterForeground); });
}

/// The host signs what the player did in its club; this one hands over a record that says so.
void PlatformMiniHost::getGameClubData(std::function<void(const GameClubData*)> handler) {
    AfterTheHost([handler] {
        const GameClubData data{.signature = "desktop-host", .encryptedData = "club", .iv = "0"};
        if (handler) handler(&data);
    });
}

bool PlatformMiniHost::IsOpenSideBarGift() const { return platformType == EPlatformType::TT; }

bool PlatformMiniHost::IsOpenClubGame() const { return platformType == EPlatformType::WX; }

/// A dialog command is one line of fields after the scheme; the page it opens must be a web address.
bool PlatformMiniHost::OpenUrl(const std::string& url) {
    if (GameConst::PlatformType != EPlatformType::QQGame || !url.starts_with(kHallDialogCommand))
        return PlatformAndroid::OpenUrl(url);
    const size_t field = url.find(kHallPageField);
    if (field == std::string::npos) return false;
    const std::string page = url.substr(field + std::string_view(kHallPageField).size());
    if (!Platform::OpenUrl(page)) return false;
    lastHostLink_ = url;
    AfterTheHost([] { EventDispatcher::Fire(kGameEnterForeground); });
    return true;
}

void PlatformMiniHost::NavigateToSideBar() {
    if (!IsOpenSideBarGift()) return PlatformAndroid::NavigateToSideBar();
    AfterTheHost([] { EventDispatcher::Fire(kTTGameEnterForegroundForSidebar); });
}

void PlatformMiniHost::EnterFromSideBar() { EventDispatcher::Fire(kTTGameEnterForegroundForSidebar); }

}  // namespace wk
