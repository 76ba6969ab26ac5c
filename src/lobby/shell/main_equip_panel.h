#pragma once

#include "lobby/player/func_type.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The lobby's equipment tab: a row of sub-tabs, and the screen of the chosen one. Argument: a sub-tab's function id.
class MainEquipPanel : public UIPanel {
public:
    /// Shows the buttons of the unlocked sub-tabs; the chips' is always there.
    void RefreshBottomBtnsStatus();
    Task<> OpenPanelByFuncType(EFuncType function);
    void SetGuideNode();
    void UnSetGuideNode();
    Task<> OnBottomFuncBtnsClick(EFuncType function);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    /// Opens the sub-tab for this show, then points the guide at the sub-tab buttons.
    Task<> ShowSubTab();

    /// The sub-tab that is showing, or the one for the next show; none at first, which opens the chips.
    EFuncType nowFuncType = EFuncType::None;
    /// False while a sub-tab is loading.
    bool canClick = true;
    /// It moves from button to button.
    Child<> rectSelect{this, "rectSelect"};
};

}  // namespace wk
