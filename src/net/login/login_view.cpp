#include "net/login/login_view.h"

#include <array>

#include "config/tables/window_text.h"
#include "core/analytics/ta_manager.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "core/storage_key.h"
#include "engine/ui/dropdown.h"
#include "net/events.h"
#include "net/login/privacy_msg_mgr.h"
#include "net/login/server_manager.h"
#include "net/login/split_server_manager.h"
#include "net/platform/data_dot_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kAgeRatingText = 4;
constexpr int kSubPackThatAsksConsent = 926;
constexpr float kDotInterval = 0.5f;
// By the tick count mod 4, the first tick being 1.
constexpr std::array kDots = {". . .", "", ".", ". ."};

void ShowAgeRating() {
    const auto& row = Configs::WindowText().At(kAgeRatingText);
    ViewHelper::ShowCommonDescPopView(row.Title, row.Des);
}

}  // namespace

void LoginView::OnInit(const Args&) { group = WindowGroup::Cover; }

// Every label draws in the one system font, so the copyright, consent and server labels are given none of their own
// (GetSystemFont).
void LoginView::OnLoadComplete() {
    Listen(kOnSwitchServer, &LoginView::updateServerInfoText);
    Listen(kTryRecoverLoginViewStatus, &LoginView::recoverStartLoginStatus);
    Listen(kOnSocketClose, &LoginView::recoverStartLoginStatus);
    BindClick("btnNotice", [] { ViewHelper::ShowPublicSysNoticView(true); });
    BindClick("btnAge", ShowAgeRating);
    BindClick("serverInfoContent", [] { UIManager::OpenWindow(WindowModel::SplitServerSelectPopView); });
    SetUpAddressSelector();
    SetUpConsent();
    SetText("txtInfo", PrivacyMsgMgr::GetCopyRightDesc());
    SetText("TextVersion", Format("Ver.{0}_{1}_{2}_{3}", GameConst::CodeVersion, GameConst::ResVersion,
                                  GameConst::PlatformType, GameConst::channelSubPackId));
    ShowControls(false);
    PlatformManager::ClearLocalStorage(StorageKey::LAST_BATTLE_IS_FAIL, true);
    updateServerInfo();
}

// There is no `OnDestroy`: the three listeners and the dots' timer end with the view.
bool LoginView::CheckIsHidePrivacyTransBySubPackId() { return GameConst::channelSubPackId != kSubPackThatAsksConsent; }

void LoginView::SetUpConsent() {
    bool agreed = PlatformManager::GetLocalStorage(StorageKey::AGREE_PREVICY, "0", true) == "1";
    // Only the channel build without a sub-pack decides on the box (`boxPrivacyTrans`); elsewhere it stays as the
    // template has it. The template has no "privacyTips" to hide.
    if (GameConst::PlatformType == EPlatformType::AndroidChannelSdk && GameConst::SubPackType == SubPackType::None) {
        const bool hide = CheckIsHidePrivacyTransBySubPackId();
        SetActive("boxPrivacy", !hide);
        agreed = agreed || hide;
    }
    togglePrivacy->SetIsOn(agreed);
    BindClick("boxPrivacy/btnAgreement", [] { PrivacyMsgMgr::Show(PrivacyType::UserAgreement); });
    BindClick("boxPrivacy/btnPrivacy", [] { PrivacyMsgMgr::Show(PrivacyType::PrivacyAgreement); });
}

void LoginView::SetUpAddressSelector() {
    SetActive("selectServerAdrContent", GameConst::ClientType != EBuildType::Master);
    if (GameConst::ClientType == EBuildType::Master) return;

    const auto dropdown = Get<Dropdown>("selectServerAdrContent/itemDropdown");
    std::vector<std::string> options;
    for (const auto& [label, address] : GameConst::ServerIPList) options.push_back(label + "_" + address);
    dropdown->SetOptions(std::move(options));
    dropdown->onValueChanged.Add({this, &LoginView::ChooseAddress});
    if (const int current = GameConst::GetServerIPIndex(GameConst::TerminalAPI); current >= 0) {
        dropdown->SetValueWithoutNotify(current);
        ChooseAddress(current);
    }
    BindClick("selectServerAdrContent/btnUpdateSeverAdr", [this] {
        if (!selectServerAdr_.empty()) GameConst::TerminalAPI = selectServerAdr_;
        updateServerInfo();
    });
}

void LoginView::ChooseAddress(int index) {
    selectServerAdr_ = GameConst::ServerIPList.at(index).address;
    SetText("selectServerAdrContent/selectServerAdr", selectServerAdr_);
}

Task<> LoginView::updateServerInfo() {
    const auto reply = co_await SplitServerManager::Instance().getSplitServerInfo();
    if (IsDestroy()) co_return;
    if (reply && reply->IsSuccess()) {
        recoverStartLoginStatus();
        updateServerInfoText();
        // A new account would be registered with the publishing partner's mini-game SDK here
        // (`PublisherWXSdkMgr::onRegister`); no host of ours has it.
        BindClick("btnLogin", &LoginView::beginLogin);
        if (GameConst::IsAutoLogin && !ServerManager::getEnableTiShen() && reply->Data->IsCreateNewAccount)
            beginLogin();
    } else {
        // A reply of code 200 without its data too: with no button the player could only quit the game.
        SetActive("btnLogin", true);
        BindClick("btnLogin", [this] {
            SetActive("btnLogin", false);
            updateServerInfo();
        });
    }
}

void LoginView::updateServerInfoText() {
    const SplitServerItemData* server = SplitServerManager::Instance().getSelectedServerData();
    if (server == nullptr) return;
    SetText("serverInfoContent/serverInfoText", server->getDescStr());
    SetSprite("serverInfoContent/statusIcon", server->StatusIcon());
}

void LoginView::beginLogin() {
    if (!togglePrivacy->IsOn()) {
        UIManager::OpenWindow(WindowModel::PrivacyMsgPopView, {Own([this] {
                                  togglePrivacy->SetIsOn(true);
                                  beginLogin();
                              })});
        return;
    }
    TAManager::track(TAEvent::starting_login);
    DataDotManager::customTrack(DataDotEventName::clickLoginBtn);
    ShowControls(false);
    StartDots();
    PlatformManager::SetLocalStorage(StorageKey::AGREE_PREVICY, "1", true);
    // Marks the device as one that has logged in before; nothing in the game reads it back.
    PlatformManager::SetLocalStorage(StorageKey::IS_OLD_PLAYER, "true", true);
    UIManager::OpenWindow(WindowModel::CommonWattingView, {"登陆中..."});
    ServerManager::BeginLogin(Own<bool>(&LoginView::onLoginRsp));
}

Task<> LoginView::onLoginRsp(bool succeeded) {
    UIManager::CloseWindow(WindowModel::CommonWattingView);
    if (!succeeded) co_return recoverStartLoginStatus();
    Log::LogInfo("登录完成，打开主界面！");
    loggedIn_ = true;
    co_await LogicSceneManager::Instance().ChangeScene(SceneType::Lobby);
    if (!IsDestroy()) CloseSelf();
}

void LoginView::recoverStartLoginStatus() {
    // Logged in, the screen only waits for the lobby: a session lost meanwhile is the lobby's to reconnect, and a
    // second login would race the first one's lobby.
    if (loggedIn_) return;
    // A lost connection ends a login without its answer, and the wait that the login opened would else cover the
    // button until it gives up by itself.
    if (timerId != -1) UIManager::CloseWindow(WindowModel::CommonWattingView);
    StopDots();
    ShowControls(true);
}

void LoginView::ShowControls(bool shown) {
    SetActive("btnLogin", shown);
    SetActive("serverInfoContent", shown);
}

void LoginView::StartDots() {
    StopDots();
    SetActive("loginTip", true);
    const auto step = [this] { SetText("loginTip/loginTip2", kDots[++secondCount % kDots.size()]); };
    timerId = StartTimer(0, step, true, kDotInterval);
}

void LoginView::StopDots() {
    SetActive("loginTip", false);
    StopTimer(std::exchange(timerId, -1));
    secondCount = 0;
}

}  // namespace wk
