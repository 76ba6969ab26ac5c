#include "net/platform/platform_android.h"

#include <utility>

#include "core/log/log.h"
#include "engine/ui/input.h"
#include "net/login/server_manager.h"
#include "net/session/message_text.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "ui/framework/back_key.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"

namespace wk {
namespace {

void OnLoginFailed(const std::string& errMsg) {
    Log::LogError("【登录】登录失败：{0}", errMsg);
    ChannelSdk::Login();
}

/// The channel has confirmed the exit.
void OnExit() { ChannelSdk::ExitGame(); }

}  // namespace

void PlatformAndroid::OnInit() {
    Log::LogInfo("PlatformAndroid Init");
    ChannelSdk::Init();
    auto& listener = ChannelSdkListenerObj::Instance();
    listener.onLoginFailedAct = OnLoginFailed;
    listener.onLogoutSuccessAct = [this] { OnLogout(); };
    listener.onExitSuccessAct = OnExit;
}

void PlatformAndroid::OnUpdate() {
    if (!Input::WasKeyPressed(Key::Escape)) return;
    // The exit flow, this bridge's own `ExitGame`: the base's virtual one, which the facade calls, stays empty here.
    // Over a pop-up the key takes its way out, as a second press takes back the quit question.
    if (BackKey::Press()) return;
    if (ChannelSdk::HasExitDialog()) return ChannelSdk::Exit();
    // Topmost, so that the guide or the story cannot take the taps meant for the question.
    UIManager::OpenWindow(WindowModel::CommonMsgPopView,
                          {"是否退出游戏？", Action(ChannelSdk::Exit), Action([] {}), CommonMsgPopViewToggleData{},
                           CommonMsgPopViewTipsData{.isTopmost = true}});
}

void PlatformAndroid::OnLogout() {
    _openToken.clear();
    _userInfo = {};
    _gameRoleInfo = {};
    SetLocalOpenID("");
    ServerManager::QuitGameToLogin("");
}

Task<> PlatformAndroid::LoginToChannel() {
    TaskSource<ChannelUser> answer;
    ChannelSdkListenerObj::Instance().onLoginSuccessAct = [answer](const ChannelUser& user) { answer.SetResult(user); };
    ChannelSdk::Login();
    _userInfo = co_await answer.GetTask();
}

Task<MLoginRsp> PlatformAndroid::Login() {
    const std::string openId = TryGetLocalOpenID();
    Log::LogInfo("【登录】开始android登录");
    // Masked: with the stored open id alone the login service grants a session.
    Log::LogInfo("【登录】localOpenID:{0}", openId.empty() ? "" : kMasked);
    if (!openId.empty()) co_return co_await LoginTermail(openId, "");

    Task<> channelLogin = LoginToChannel();
    Log::LogInfo("【登录】请求渠道登录");
    co_await channelLogin;
    Log::LogInfo("【登录】onLoginSuccessAct userInfo:{0} {1} {2}", _userInfo.uid, _userInfo.userName, _userInfo.errMsg);
    Task<MLoginRsp> login = LoginTermail(_userInfo.uid, _userInfo.token);
    ChannelSdk::HideToolBar();
    co_return co_await login;
}

Task<std::string> PlatformAndroid::retryPlatformLogin() {
    if (_openToken.empty()) {
        co_await LoginToChannel();
        _openToken = _userInfo.token;
    }
    co_return _openToken;
}

md::PHONE_OS PlatformAndroid::GetPhoneOS() const { return md::PHONE_OS_ANDROID; }

// The role is read from the login reply, which the lobby's player data has just taken as well: this bridge cannot
// reach that data.
void PlatformAndroid::OnLogin(const md::LoginRsp& login) {
    _gameRoleInfo = {.serverName = GameConst::GameName,
                     .serverID = std::to_string(login.useinfo().servergroupid()),
                     .gameRoleName = login.roleinfo().rolename(),
                     .gameRoleID = login.roleinfo().uid()};
    if (ServerManager::GetIsCreateNewAccount()) ChannelSdk::CreateRole(_gameRoleInfo);
    ChannelSdk::EnterGame(_gameRoleInfo);
}

Task<std::optional<PlatformPayResult>> PlatformAndroid::Pay(const PlatformPayParam& param) {
    TaskSource<std::optional<PlatformPayResult>> answer;
    ChannelSdkListenerObj::Instance().onPayResultAct = [answer](const std::string& result,
                                                                const ChannelPayResult& record) {
        Log::LogInfo("【支付】结果:{0} {1}", result, record.extraParam);
        const bool isOk = result == "Success";
        answer.SetResult(PlatformPayResult{isOk, isOk ? md::PURCHASE_ORDER_PAID : md::PURCHASE_ORDER_PAY_FAILED});
    };
    const md::CreatePurchaseOrderRsp& order = param.purchaseOrderRsp;
    const double yuan = order.orderamount() / 100.0;
    ChannelSdk::Pay({.goodsID = std::to_string(param.goodsId),
                     .goodsName = param.goodsName,
                     .goodsDesc = param.goodsName,
                     .cpOrderID = order.orderid(),
                     .callbackUrl = order.purchasecallbackurl(),
                     .price = yuan,
                     .amount = yuan},
                    _gameRoleInfo);
    Log::LogInfo("【支付】商品:{0} {1}，订单:{2}", param.goodsId, param.goodsName, order.orderid());
    return answer.GetTask();
}

}  // namespace wk
