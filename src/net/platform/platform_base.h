#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/game_const.h"
#include "engine/task/task.h"
#include "net/login/login_protocol.h"
#include "net/platform/platform_types.h"

namespace md {
class CreatePurchaseOrderRsp;
class LoginRsp;
enum PHONE_OS : int;
enum PURCHASE_ORDER_STATUS : int;
}  // namespace md

namespace wk {

/// What a channel needs to take the money for an order. Only valid during the call to Pay.
/// What a channel payment takes: the `purchaseParam`'s good, and the `purchaseOrderRsp`, which holds the `PayOrderId`,
/// `paySign` and `createTime` that a channel may want.
struct PlatformPayParam {
    int goodsId;
    std::string goodsName;
    std::string platformGoodsID;
    int buyQuantity;  ///< The price in fen.
    const md::CreatePurchaseOrderRsp& purchaseOrderRsp;
};

struct PlatformPayResult {
    bool isOk = false;
    md::PURCHASE_ORDER_STATUS payStatus{};
    std::string tipStr;
    float tipShowTime = 1;
};

/// The bridge to a channel and its device. Every operation has a neutral default; a bridge overrides what its host has.
class PlatformBase {
public:
    using Callback = std::function<void()>;
    using TextCallback = std::function<void(const std::string&)>;

    virtual ~PlatformBase() = default;

    // Life cycle.
    virtual void OnInit() {}
    virtual void OnUpdate() {}
    virtual void delayInit() {}
    /// Given the login reply, which a channel's role report is made from.
    virtual void OnLogin(const md::LoginRsp&) {}
    virtual void ExitGame() {}
    virtual void OnExitGame() {}

    // The account. Logins answer as tasks rather than through callbacks, so that the login flow awaits each in turn.
    // `Login` has no default: a login that never answered would keep the login screen waiting.
    virtual Task<MLoginRsp> Login() = 0;
    /// The channel's token, after a channel login if none is cached.
    virtual Task<std::string> retryPlatformLogin() { co_return std::string(); }
    virtual void ForgetChannelToken() {}
    virtual std::string getCurOpenID() const { return {}; }
    virtual std::string GetDeviceId() const { return {}; }
    virtual md::PHONE_OS GetPhoneOS() const;
    virtual void TryGetUserInfo(std::function<void(const PlatformUserInfo*)> callback) { callback(nullptr); }
    /// The login service's own id of the account, kept from the last pre-login.
    std::string TryGetLocalOpenID() const;
    void SetLocalOpenID(const std::string& openId);
    /// None when the reply cannot be read or redirects somewhere it may not.
    Task<std::optional<PreLoginResponseComm>> preLoginFlow();
    /// Asks the login service for a session on the selected server.
    Task<MLoginRsp> LoginTermail(std::string openId, std::string openToken);
    /// Posts a terminal-login request to the login service and reads its reply.
    Task<MLoginRsp> getServerToken(LoginRequest request);
    /// The terminal-login and pre-login requests, which a bridge may extend with what its host adds.
    virtual LoginRequest GetServerTokenParam(const std::string& openId, const std::string& openToken) const;
    virtual LoginRequest GetPreLoginRequest(const std::string& openId, const std::string& openToken) const;

    // Money, adverts and sharing.
    virtual bool IsSupportPay() const { return true; }
    virtual Task<std::optional<PlatformPayResult>> Pay(const PlatformPayParam& param);
    /// A bridge that plays adverts must call back.
    virtual void ShowVideoAd(std::function<void(VideoAdResult)>, const PlayVideoParam&) {}
    virtual void Share(const ShareParam& param);

    // The extras of mini-game hosts.
    virtual bool HasCustomerService() const { return false; }
    virtual void EnterCustomerService() {}
    virtual void openGameGroup();
    /// Opens a link: a web address, or a command of the host's own; false when the platform refuses it.
    virtual bool OpenUrl(const std::string& url);
    /// Whether the host has a sidebar to enter the game from, and a game club.
    virtual bool IsOpenSideBarGift() const { return false; }
    virtual bool IsOpenClubGame() const { return false; }
    /// Takes the player to the host's sidebar, from which the game is entered again.
    virtual void NavigateToSideBar();
    virtual bool HasFirstPop();
    virtual void CreateFirstPop(Callback onSendPsg);
    virtual Task<bool> HasFirstPopkuaishou();
    virtual void CreateFirstPopkuaishou(Callback callback);
    virtual Task<bool> HasCommonUsekuaishou();
    virtual void AddCommonUsekuaishou(Callback callback);
    virtual void getGameClubData(std::function<void(const GameClubData*)> handler);

    // The device.
    virtual std::string GetLocalStorage(const std::string& key, const std::string& fallback) const;
    virtual void SetLocalStorage(const std::string& key, const std::string& value);
    virtual void ClearLocalStorage(const std::string& key);
    virtual void WriteFileSync(const std::filesystem::path& path, const std::string& content);
    virtual void DeleteFileSync(const std::filesystem::path& path);
    /// Copies to the desktop's clipboard, and answers whether it holds the text now.
    virtual void SetClipboardData(const std::string& text, std::function<void(bool)> handler);
    virtual void ShowKeyBoard(const std::string&, Callback, TextCallback, TextCallback) {}
    virtual void HideKeyBoard() {}
    /// The lower edge of the safe area; a desktop window has no unsafe part.
    virtual float GetSafeAreaTop() const { return 0; }
    virtual void SetPreferredFramesPerSecond(int fps);

    EPlatformType platformType = GameConst::PlatformType;
    LinkQuery query;
    int sceneId = 0;
    bool IsShareSuccess = false;
    bool IsEnterFromDesktop = false;
    bool IsCreateNewAccount = false;

private:
    void OnPreLogin(const PreLoginResponse& data);
    /// Starts the second analytics service, which registers the player once a device.
    void initializeGADot() const;
};

}  // namespace wk
