#include "lobby/profile/settings/setting_view.h"

#include "config/tables/channel_param.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/storage_key.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "lobby/player/func_common_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/privacy_msg_mgr.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "proto/player/db_user.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using enum EPlatformType;

constexpr float kUnmutedVolume = 0.5f;
constexpr float kAgreementX = 160;

/// One for each of `kFrameRateOptions`, in their order: toggleFrameRateLow, toggleFrameRateMiddle, toggleFrameRateHigh.
constexpr const char* kFrameRateToggles[] = {"ToggleLow", "ToggleMiddle", "ToggleHigh"};
static_assert(std::size(kFrameRateToggles) == std::size(kFrameRateOptions));

bool IsOn(EPlatformType platform) { return GameConst::PlatformType == platform; }

/// The debug build's clock of server time, read afresh each second. It gives the text, which `ShowEverySecond` puts on
/// textTime at each tick, so it takes no timer id.
std::string RefreshTime() { return TimeUtils::GetDateTimeByFormat(ServerManager::ServerTime(), "yyyy-MM-d HH:mm:ss"); }

void UnregisterAccount() {
    SocketManager::SendPbMsg<md::CMD_UNREGISTER_ACCOUNT>({}, [](const auto& reply) {
        if (reply) ServerManager::QuitGameToLogin({});
    });
}

void AskToUnregisterAccount() {
    if (IsOn(IOS)) return;
    ViewHelper::showComfirmView(
        "账号注销后将进入留存状态，本日起15天之内登录账号则会取消注销，确定要退出登录进行账号注销吗？",
        [] { UnregisterAccount(); });
}

bool MayUseConsole() {
    const md::UserInfo* user = LobbyPlayerDataManager::Instance().UserInfo();
    // Before the user record has come no one counts as a game master.
    return GameConst::ClientType != EBuildType::Master || (user && user->gamemangertag() >= 1);
}

}  // namespace

// The block's Init: its button and slider are found as children of the block it is bound to.
void SettingAudioRect::OnInit() {
    BindClick("btn", &SettingAudioRect::SetNextVoluem);
    slider_->onValueChanged.Add({this, &SettingAudioRect::OnChangeSliderValue});
}

/// The button mutes a sound that plays, and brings back one that is muted.
void SettingAudioRect::SetNextVoluem() { OnChangeSliderValue(Volume() > 0 ? 0 : kUnmutedVolume); }

void SettingAudioRect::OnChangeSliderValue(float volume) {
    for (const ESoundVolumeType type : volumeTypes) SoundManager::Instance().SetSoundVolume(type, volume);
    ShowNowVolum();
}

void SettingAudioRect::ShowNowVolum() {
    slider_->SetValueWithoutNotify(Volume());
    SetActive("btn/bgIcon/imgBGMClose", Volume() == 0);  // The muted mark, imgClose.
}

void SettingView::OnLoadComplete() {
    for (const char* button : {"btnMask", "Win/closeBtn"}) {
        BindClick(button, [this] {
            if (parentUIBase) parentUIBase->CloseSelf();
        });
    }
    btnBGMClass->volumeTypes = {ESoundVolumeType::Music};
    btnAudioClass->volumeTypes = {ESoundVolumeType::UI, ESoundVolumeType::SFX};
    InitFrameRate();
    InitGiftCode();
    InitAccountButtons();
    InitSupport();

    // Started here, the clock runs for the panel's life, so a later show has no timer (timerId) to restart. It is for
    // the client under development, and with no editor to run inside, a debug build is that client.
    const bool showsClock = GameConst::ClientType == EBuildType::Debug;
    SetActive("textTime", showsClock);
    if (showsClock) ShowEverySecond(*this, "textTime", RefreshTime);
}

void SettingView::OnShow() {
    btnBGMClass->ShowNowVolum();
    btnAudioClass->ShowNowVolum();
    exchangeInputField->SetText({});
}

void SettingView::InitFrameRate() {
    const std::string stored = PlatformManager::GetLocalStorage(StorageKey::SYSTEM_SETTING_FRAMERATE, "0");
    const Ref<Node> toggleGroupFrameRate = Get("Win/rectSys/vec/rectFrameRate/ToggleGroup");
    for (size_t i = 0; i < std::size(kFrameRateOptions); ++i) {
        const auto toggle = Get<Toggle>(toggleGroupFrameRate->Get(kFrameRateToggles[i]));
        const int fps = kFrameRateOptions[i].framesPerSecond;
        if (stored == kFrameRateOptions[i].code) toggle->SetIsOnWithoutNotify(true);
        BindToggle(toggle, [fps](bool isOn) {
            if (isOn) PlatformManager::SetPreferredFramesPerSecond(fps);
        });
    }
}

void SettingView::InitGiftCode() {
    const auto luckyBag = Get<Toggle>("Win/rectExchange/toggleFuDai");
    SetActive(luckyBag, IsOn(TT) || IsOn(Test));
    luckyBag->SetIsOnWithoutNotify(false);
    BindToggle(luckyBag,
               [](bool isOn) { Log::LogInfo(isOn ? "测试 福袋设置1 isOn::{0}" : "测试 福袋设置2 isOn::{0}", isOn); });
    SetActive("Win/rectExchange", !IsOn(IOS));
    BindClick("Win/rectExchange/btnExchange", &SettingView::SendExchangeReq);
}

// Switched on, the lucky-bag toggle marks the code as a channel code.
void SettingView::SendExchangeReq() {
    const bool isFuDai = Get<Toggle>("Win/rectExchange/toggleFuDai")->IsOn();
    FuncCommonManager::RequestCDKEYReward(exchangeInputField->GetText(), isFuDai);
}

void SettingView::InitAccountButtons() {
    // Each opens CommonDescPopView with its GetTitle and its GetUserAgreementDesc or GetPrivacyagreementDesc.
    BindClick("Win/btnAgreement", [] { PrivacyMsgMgr::Show(PrivacyType::UserAgreement); });
    BindClick("Win/btnPrivacy", [] { PrivacyMsgMgr::Show(PrivacyType::PrivacyAgreement); });
    BindClick("Win/btnSignOut", AskToUnregisterAccount);
    const bool canUnregister = IsOn(HW) || IsOn(Test) || IsOn(IOS);
    SetActive("Win/btnSignOut", canUnregister);
    if (!canUnregister) SpreadAgreementButtons();
}

/// Without the deletion button the two agreement buttons stand apart, their centres `kAgreementX` either side.
void SettingView::SpreadAgreementButtons() {
    const auto agreement = Get<RectTransform>("Win/btnAgreement");
    const auto privacy = Get<RectTransform>("Win/btnPrivacy");
    const auto row = agreement->GetNode()->Parent()->GetComponent<LayoutGroup>();
    // Buttons that a template places by hand, in no row, stand where it put them.
    if (!row) return;
    agreement->RebuildLayout();
    LayoutSettings settings = row->Settings();
    settings.gap.x = 2 * kAgreementX - (agreement->Width() + privacy->Width()) / 2;
    row->SetSettings(settings);
}

void SettingView::InitSupport() {
    const auto* channel = PlatformConfigManager::GetCurChannelParamItem();
    const bool hasNote = channel && channel->IsShowQQInfo == 1;
    SetActive("Win/textKefuQQ", hasNote);
    if (hasNote) SetText("Win/textKefuQQ", LanguageManager::Instance().GetText(channel->QQInfoKey));
    SetText("Win/textVer", "Ver." + GameConst::CodeVersion + "-" + GameConst::ResVersion);

    SetActive("Win/btnService", PlatformManager::HasCustomerService());
    BindClick("Win/btnService", onbtnService);
    SetActive("Win/btnGM", MayUseConsole());
    BindClick("Win/btnGM", [] { UIManager::OpenWindow(WindowModel::LobbyGMView); });
}

void SettingView::onbtnService() { PlatformManager::EnterCustomerService(); }

}  // namespace wk
