#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

enum class PlayerInfoAndSettingType { None, PlayerInfo, Setting };

/// Any player's profile. Its arguments are those of `PlayerInfoPanel`.
class PlayerInfoView : public UIWindowBase {
private:
    void OnInit(const Args& args) override { argvs = args; }
    void OnLoadComplete() override;
    void OnRefresh() override;

    Args argvs;
};

/// The player's own profile and the settings, as two tabs. Arguments: the tab, or its number (optional).
class PlayerInfoAndSetting : public UIWindowBase {
public:
    /// Opens the panel of `curTab`; nothing while a change is still opening its panel.
    Task<> ChangePanel();
    void OnClickPlayerInfoBtn();
    void OnClickSettingBtn();
    void RefreshBtnSelectBg(bool settings);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    /// A show that comes while a tab is still opening leaves the tab to that change, which ends on the current tab.
    void OnRefresh() override { ChangePanel(); }
    void SwitchTab(PlayerInfoAndSettingType tab);

    PlayerInfoAndSettingType curTab = PlayerInfoAndSettingType::PlayerInfo;
    bool canSwitchTab = true;
};

}  // namespace wk
