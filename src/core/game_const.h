#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enum.h"

namespace wk {

/// The distribution channel that a build is for.
WK_ENUM(EPlatformType, WX = 1, QQGame = 2, Vivo = 4, TT = 5, Platform4399 = 6, HW = 7, KS = 10, IOS = 11, TAPTAP = 12,
        QQMiniGame = 13, Yuewen = 14, PlatformRV = 15, Alipay = 16, AndroidChannelSdk = 900, Test = 999);
WK_ENUM(EBuildType, Debug, Release, Master);
WK_ENUM(SubPackType, None, DY);

/// The settings that differ from build to build, and a few flags set at run time.
class GameConst {
public:
    /// A login service offered by the login screen of development builds.
    struct NamedAddress {
        std::string label;
        std::string address;
    };

    /// What the command line decides; it holds over the "ClientConfig" resource.
    struct Overrides {
        std::optional<EBuildType> clientType;
        std::optional<std::string> terminalAPI;
        /// The channel, such as a mini-game host, in place of the content's.
        std::optional<EPlatformType> platform;
        /// A Master build switches the game's log off, errors included, unless this is set.
        bool keepLog = false;
    };

    /// Reads "ClientConfig", applies `overrides`, sets the log switches and asks the channel for its number.
    static void OnInit();
    /// Follows a redirect of the login service.
    static void ChangeTerminalAPI(const std::string& url);
    /// The first entry of `ServerIPList` with this address, or -1.
    static int GetServerIPIndex(const std::string& address);

    static inline std::string CodeVersion = "1.0.0";
    static inline std::string ResVersion = "a1";
    static inline EPlatformType PlatformType = EPlatformType::Test;
    static inline wk::SubPackType SubPackType = wk::SubPackType::None;
    static inline EBuildType ClientType = EBuildType::Debug;
    /// The login service of a build whose settings name none: the stand-in on this machine.
    static constexpr char kDevelopmentTerminalAPI[] = "http://127.0.0.1:8470";
    static inline std::string TerminalAPI = kDevelopmentTerminalAPI;
    static inline std::string CdnResPath;
    static inline int channelSubPackId = 0;
    static inline std::string GameName = "坚城守卫";
    /// Read only: nothing asks the device about its network, so the login road's check of it always passes.
    static inline const bool IsNetworkConnected = true;
    static inline bool IsOpenMiniGame = false;
    static inline bool IsAutoLogin = true;
    static inline bool IsInit = false;
    static inline std::vector<NamedAddress> ServerIPList;

    static Overrides overrides;
    /// Bound by the application to the channel SDK.
    static inline std::function<int()> queryChannelType;
};

}  // namespace wk
