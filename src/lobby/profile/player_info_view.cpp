#include "lobby/profile/player_info_view.h"

namespace wk {

// The mask closes the window (OnClickMask).
void PlayerInfoView::OnLoadComplete() { BindClick("btnMask", &PlayerInfoView::CloseSelf); }

void PlayerInfoView::OnRefresh() {
    // A panel shows one player for life, and a re-open may name another.
    ClosePanel(PanelModel::PlayerInfoPanel);
    OpenPanel(PanelModel::PlayerInfoPanel, argvs, Get("PanelContent"));
}

void PlayerInfoAndSetting::OnInit(const Args& args) {
    curTab = args.GetOr(0, static_cast<PlayerInfoAndSettingType>(args.GetInt(0, static_cast<int>(curTab))));
}

void PlayerInfoAndSetting::OnLoadComplete() {
    BindClick("extraBtnContent/playerInfoBtn", &PlayerInfoAndSetting::OnClickPlayerInfoBtn);
    BindClick("extraBtnContent/settingBtn", &PlayerInfoAndSetting::OnClickSettingBtn);
    BindClick("btnMask", &PlayerInfoAndSetting::CloseSelf);
}

void PlayerInfoAndSetting::OnClickPlayerInfoBtn() { SwitchTab(PlayerInfoAndSettingType::PlayerInfo); }

void PlayerInfoAndSetting::OnClickSettingBtn() { SwitchTab(PlayerInfoAndSettingType::Setting); }

// A tab button pressed while a change is still opening its panel is dropped.
void PlayerInfoAndSetting::SwitchTab(PlayerInfoAndSettingType tab) {
    if (!canSwitchTab) return;
    curTab = tab;
    ChangePanel();
}

// The two tab buttons are reached by path, so no list of them is kept (buttonList), and the selected one is named by
// its tab rather than passed.
void PlayerInfoAndSetting::RefreshBtnSelectBg(bool settings) {
    SetActive("extraBtnContent/playerInfoBtn/selectBg", !settings);
    SetActive("extraBtnContent/settingBtn/selectBg", settings);
}

// Also the window's refresh of its tab (RefreshPanel), which is this same step.
Task<> PlayerInfoAndSetting::ChangePanel() {
    if (!std::exchange(canSwitchTab, false)) co_return;
    // Any tab but the settings is the profile, so that a window opened on an unknown tab is never left empty.
    const bool settings = curTab == PlayerInfoAndSettingType::Setting;
    RefreshBtnSelectBg(settings);
    // The old panel goes last, so that the lobby never flashes through.
    co_await OpenPanel(settings ? PanelModel::SettingPanel : PanelModel::PlayerInfoPanel, {}, Get("panelContent"));
    HidePanel(settings ? PanelModel::PlayerInfoPanel : PanelModel::SettingPanel);
    canSwitchTab = true;
}

}  // namespace wk
