#pragma once

#include "core/event.h"

namespace md {
class LoginRsp;
class NoticePurchaseSuccess;
}  // namespace md

namespace wk {

struct PlatformUserInfo;

/// After every game login, a silent reconnect included.
inline const Event<md::LoginRsp> kLoginSuccess{"LoginSuccess"};
/// First of all when the game returns to the login screen.
inline const Event<> kBeforeQuitGameToLogin{"BeforeQuitGameToLogin"};
/// A connected socket was closed; kOnSocketClose follows.
inline const Event<> kOnNetDisconnected{"OnNetDisconnected"};
inline const Event<> kOnSocketClose{"OnSocketClose"};
inline const Event<> kOnNetReConnectSuccess{"OnNetReConnectSuccess"};
inline const Event<> kTryRecoverLoginViewStatus{"TryRecoverLoginViewStatus"};

inline const Event<> kOnSwitchServer{"onSwitchServer"};
inline const Event<> kGetSplitServerInfoSuccess{"GetSplitServerInfoSuccess"};

inline const Event<PlatformUserInfo> kUpdatePlayerInfoWithPlatform{"UpdatePlayerInfoWithPlatform"};
inline const Event<> kTTGameEnterForegroundForDesktop{"TTGameEnterForegroundForDesktop"};
inline const Event<> kTTGameEnterForegroundForSidebar{"TTGameEnterForegroundForSidebar"};
inline const Event<> kGameShare{"GameShare"};

/// The channel's payment has ended; true when it was paid.
inline const Event<bool> kOnPurchaseResult{"OnPurchaseResult"};
/// The server has delivered paid goods.
inline const Event<md::NoticePurchaseSuccess> kOnPurchaseSuccess{"OnPurchaseSuccess"};
/// The channel session was renewed.
inline const Event<> kAccountSessionUpdate{"AccountSessionUpdate"};

}  // namespace wk
