#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "net/login/login_protocol.h"

namespace md {
enum OFFLINE_TYPE : int;
}

namespace wk {

/// The road from the login button to a live session and back, and the server's clock.
class ServerManager {
public:
    static void OnInit();

    /// `onDone` runs once with the outcome, unless the game returns to login first.
    static void BeginLogin(std::function<void(bool)> onDone);
    /// Connects again and repeats the game login with the stored token. One of the two callbacks follows.
    static void ReconnectToServer(std::function<void()> onSuccess, std::function<void(const MLoginRsp&)> onFailure);
    /// The one way back to the login screen. A tip that is not empty is shown there.
    static void QuitGameToLogin(const std::string& tip, md::OFFLINE_TYPE reason = {});
    /// Gives the role the platform's nickname and avatar, if the platform has granted them.
    static void UpdatePlayerInfoWithPlatform();
    /// Tells a mini-game host that a new account made its role.
    static void QQMiniTryReportCreateRole();

    static bool IsOpenAirplane();
    static bool GetIsCreateNewAccount() { return PreLoginResponse && PreLoginResponse->IsCreateNewAccount; }
    /// Whether the build is under a store's review.
    static bool getEnableTiShen() { return PreLoginResponse && PreLoginResponse->EnableTiShen; }

    /// Unix seconds; the device's clock until the first heartbeat is answered.
    static int64_t ServerTime();
    /// Ignores values below 1. Fires kOnOvernight when the local date moves forward. The local advance restarts from
    /// it, its next second a full second later.
    static void SetServerTime(int64_t unixSeconds);
    /// Seconds from the server's clock to `endTime`, negative once it has passed. Saturates rather than wrapping, so
    /// that an end at a far sentinel stays ahead and one far behind stays past.
    static int64_t TimeLeft(int64_t endTime);
    /// `TimeLeft` held within an int, for what counts its seconds in one.
    static int TimeLeftClamped(int64_t endTime);

    /// The server has put the player off line; cleared by the next login.
    static inline bool IsNoticeOffLine = false;
    static inline bool isLoginSuccess = false;
    /// The last pre-login's data (`_preLoginResponse`), set by the server list.
    static inline std::optional<wk::PreLoginResponse> PreLoginResponse;
};

}  // namespace wk
