#pragma once

#include <memory>

#include "engine/base/delegate.h"
#include "net/platform/platform_base.h"

namespace wk::Configs {
struct ChannelParamItem;
}  // namespace wk::Configs

namespace wk {

/// The frame rates that the settings offer, lowest first, and the codes under which the device keeps them.
struct FrameRateOption {
    int framesPerSecond;
    const char* code;
};
inline constexpr FrameRateOption kFrameRateOptions[] = {{30, "-1"}, {45, "0"}, {60, "1"}};

/// The game's way to the channel and the device. What only mini-game hosts offer is called on `CurPlatform`.
class PlatformManager {
public:
    /// Makes the bridge; local storage works from then on.
    static void CreatePlatform();
    static void OnInit();
    static void OnUpdate();
    static void OnLogin(const md::LoginRsp& login);
    /// The bridge's late start-up; only the first call counts.
    static void delayInit();
    static void ExitGame();
    static void OnExitGame() { CurPlatform().OnExitGame(); }

    /// The bridge, made on first use.
    static PlatformBase& CurPlatform();
    static EPlatformType CurPlatformType() { return GameConst::PlatformType; }

    // `withSetUID` appends the player's uid to the key.
    static std::string GetLocalStorage(const std::string& key, const std::string& fallback = {},
                                       bool withSetUID = false);
    static void SetLocalStorage(const std::string& key, const std::string& value, bool withSetUID = false);
    static void ClearLocalStorage(const std::string& key, bool withSetUID = false);
    static void WriteFileSync(const std::filesystem::path& path, const std::string& content) {
        CurPlatform().WriteFileSync(path, content);
    }
    static void DeleteFileSync(const std::filesystem::path& path) { CurPlatform().DeleteFileSync(path); }

    /// Those of `kFrameRateOptions` are remembered for the next start.
    static void SetPreferredFramesPerSecond(int fps);
    /// The remembered rate, or the middle one.
    static int GetPreferredFramesPerSecond();
    static float GetSafeAreaTop() { return -CurPlatform().GetSafeAreaTop(); }

    static Task<std::optional<PreLoginResponseComm>> preLoginFlow() { return CurPlatform().preLoginFlow(); }
    static Task<MLoginRsp> PlatformLogin() { return CurPlatform().Login(); }
    static Task<std::string> RetryPlatformLogin() { return CurPlatform().retryPlatformLogin(); }
    static std::string GetOpenID() { return CurPlatform().TryGetLocalOpenID(); }

    /// Asks the host for the player's profile, once in a run, and gives it to the role.
    static void TryUpdateUserInfo();
    static void TryGetUserInfo(std::function<void(const PlatformUserInfo*)> callback);

    /// Asks for a rewarded video. The callback runs at most once; grant the reward on Complete.
    static void ShowVideoAd(Delegate<VideoAdResult> callback, const PlayVideoParam& param = {});
    static bool HasSkipADCard();
    /// Counts one watched advert for the tasks.
    static void TrackVideoAd();

    static bool IsSupportPay() { return CurPlatform().IsSupportPay(); }
    static Task<std::optional<PlatformPayResult>> PlatformPayFlow(const PlatformPayParam& param) {
        return CurPlatform().Pay(param);
    }
    static void Share(const ShareParam& param) { CurPlatform().Share(param); }
    /// The parameters the game was started with, as from a shared link; null when there are none.
    static const LinkQuery* GetQuery() { return CurPlatform().query.empty() ? nullptr : &CurPlatform().query; }
    static void SetQuery(LinkQuery query) { CurPlatform().query = std::move(query); }
    static void SetClipboardData(const std::string& text, std::function<void(bool)> handler) {
        CurPlatform().SetClipboardData(text, std::move(handler));
    }
    // The host-only operations (game group, desktop pop-ups, common use, soft keyboard) add nothing here, so their
    // callers reach them through CurPlatform() directly.
    static bool HasCustomerService() { return CurPlatform().HasCustomerService(); }
    static void EnterCustomerService();

    // What the channel offers. Sidebar and game club: false on Android; the mini-game hosts' bridge answers.
    static bool IsOpenVideoAD() { return true; }
    static bool IsOpenSideBarGift() { return CurPlatform().IsOpenSideBarGift(); }
    static bool IsOpenClubGame() { return CurPlatform().IsOpenClubGame(); }
    static bool IsSupportAddToTab() { return IsAnyOf(EPlatformType::HW, EPlatformType::KS); }
    static bool IsAloneIn() { return IsSupportAddToTab(); }
    static bool IsWalfareCenterIn() { return IsAnyOf(EPlatformType::KS); }
    static bool IsSupportToSetCommonUse() { return IsAnyOf(EPlatformType::KS); }
    static bool IsFuliAloneIn() { return IsAnyOf(EPlatformType::TT, EPlatformType::KS, EPlatformType::Test); }
    static bool IsAloneShareIn() { return IsAnyOf(EPlatformType::KS, EPlatformType::Test); }
    /// The task that rewards adding the game to the desktop; 0 for none.
    static int GetPlatformTaskId();
    /// The task that rewards marking the game as often used; 0 for none.
    static int GetPlatformSetNoramlAPPTaskId();

    // Set by a host's bridge when the player grants access to the profile.
    static inline bool Authorized = false;
    static inline std::optional<PlatformUserInfo> UserInfo;

private:
    template <class... Types>
    static bool IsAnyOf(Types... types) {
        return ((CurPlatformType() == types) || ...);
    }
};

class PlatformConfigManager {
public:
    /// The row for the build's channel, or null.
    static const Configs::ChannelParamItem* GetCurChannelParamItem();
};

}  // namespace wk
