#pragma once

#include <string>

#include "engine/ui/toggle.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The title screen: fetches the server list, takes the player's consent, and logs in.
class LoginView : public UIWindowBase {
public:
    Task<> updateServerInfo();
    /// Whether the channel has taken the consent in its own dialog: every sub-pack but the one that asks here.
    static bool CheckIsHidePrivacyTransBySubPackId();

protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;

private:
    void SetUpConsent();
    void SetUpAddressSelector();
    void ChooseAddress(int index);

    void updateServerInfoText();
    void beginLogin();
    Task<> onLoginRsp(bool succeeded);
    void recoverStartLoginStatus();
    void ShowControls(bool shown);
    void StartDots();
    void StopDots();

    Child<Toggle> togglePrivacy{this, "boxPrivacy/Toggle"};
    std::string selectServerAdr_;
    int timerId = -1;
    int secondCount = 0;
    bool loggedIn_ = false;
};

}  // namespace wk
