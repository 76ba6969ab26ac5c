#pragma once

#include <functional>
#include <string>

#include "core/singleton.h"

namespace wk {

struct ChannelUser {
    std::string uid;
    std::string userName;
    std::string token;
    std::string errMsg;
};

struct ChannelOrder {
    std::string goodsID;
    std::string goodsName;
    std::string goodsDesc;
    std::string quantifier = "个";
    std::string cpOrderID;
    std::string callbackUrl;
    std::string extrasParams = "extparam";
    double price = 0;  ///< In yuan.
    double amount = 0;
    int count = 1;
};

struct ChannelPayResult {
    std::string orderId;
    std::string cpOrderId;
    std::string extraParam;
};

/// The role as channels want it reported. The game fills in only the first four.
struct ChannelRole {
    std::string serverName;
    std::string serverID;
    std::string gameRoleName;
    std::string gameRoleID;
    std::string gameRoleBalance = "0";
    std::string vipLevel = "default";
    std::string gameRoleLevel = "1";
    std::string partyName = "default";
    std::string roleCreateTime = "0";
    std::string profession = "default";
    std::string gameRoleGender = "default";
    std::string gameRolePower = "default";
    std::string partyId = "default";
    std::string professionId = "default";
    std::string partyRoleId = "default";
    std::string partyRoleName = "default";
    std::string friendlist = "无";
};

/// Where the channel's answers go. A flow sets its handler just before it calls the SDK; an unset one is skipped.
/// A process-wide singleton, where a persistent `ChannelSdkObj` would carry it. `onInitAct` and
/// `onSwitchAccountSuccessAct` are left out: no flow sets them, and this channel neither reports its start nor
/// switches accounts.
struct ChannelSdkListenerObj : Singleton<ChannelSdkListenerObj> {
    std::function<void(const ChannelUser&)> onLoginSuccessAct;
    /// Given the error record's one field, its `errMsg`.
    std::function<void(const std::string& errMsg)> onLoginFailedAct;
    /// The result is "Success", "Failed" or "Cancel".
    std::function<void(const std::string& result, const ChannelPayResult&)> onPayResultAct;
    std::function<void()> onLogoutSuccessAct;
    std::function<void()> onExitSuccessAct;
    std::function<void()> onPrivaceAgreeAct;
    std::function<void()> onPrivaceRefuseAct;
};

/// The desktop's channel: the account is this device, and paying costs nothing. It always answers on a later frame.
class ChannelSdk {
public:
    static int ChannelType() { return 0; }
    static std::string DeviceId();

    static void Init();
    static void ShowPrivacyDialog();
    static void Login();
    static void HideToolBar();
    static void CreateRole(const ChannelRole& role);
    static void EnterGame(const ChannelRole& role);
    /// Succeeds when the order's callback address accepts the payment.
    static void Pay(const ChannelOrder& order, const ChannelRole& role);

    static bool HasExitDialog() { return false; }
    /// Asks to leave; answered through `onExitSuccessAct`.
    static void Exit();
    /// Ends the application.
    static void ExitGame();
};

}  // namespace wk
