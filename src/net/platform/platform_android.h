#pragma once

#include "net/platform/channel_sdk.h"
#include "net/platform/platform_base.h"

namespace wk {

/// The bridge of builds that log in and pay through the channel SDK.
class PlatformAndroid : public PlatformBase {
public:
    void OnInit() override;
    void OnUpdate() override;
    void OnLogin(const md::LoginRsp& login) override;

    Task<MLoginRsp> Login() override;
    Task<std::string> retryPlatformLogin() override;
    void ForgetChannelToken() override { _openToken.clear(); }
    std::string getCurOpenID() const override { return _userInfo.uid; }
    std::string GetDeviceId() const override { return ChannelSdk::DeviceId(); }
    md::PHONE_OS GetPhoneOS() const override;
    /// The channel has no profiles to grant, so it never answers.
    void TryGetUserInfo(std::function<void(const PlatformUserInfo*)>) override {}

    Task<std::optional<PlatformPayResult>> Pay(const PlatformPayParam& param) override;

private:
    Task<> LoginToChannel();
    void OnLogout();

    std::string _openToken;
    ChannelUser _userInfo;
    ChannelRole _gameRoleInfo;
};

}  // namespace wk
