#pragma once

#include "lobby/player/func_type.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The lobby's main window: the bottom bar, and the area in which its tabs open.
class UIMainView : public UIWindowBase {
public:
    /// Turns to the tab of a panel, locked or not. A panel without a tab is ignored.
    void OpenPanelByPanelModel(PanelModel panel, const Args& args);
    /// The tab that a panel opens under, or None for a panel that the bottom bar does not show.
    static EFuncType FunctionOf(PanelModel panel);
    /// Turns to the panel of a function; any without one shows the battle tab.
    /// Opens the tab of a function, or `shown` in its place.
    Task<> OnBottomFuncBtnsClick(EFuncType funcType, Args args = {}, PanelModel shown = PanelModel::None);
    /// The icon of the tab that stands for a function, or null.
    Ref<Node> getBtnGOByFuncID(int funcID) const;
    /// Shows each tab, or its lock twin.
    void RefreshBottomBtnsStatus();
    /// The shop tab on a page, unless the shop tab is current already ("OpenShopView").
    void openShopView(int pageId);

    EFuncType NowFuncType() const { return nowFuncType; }
    /// The function whose tab's panel, or a stand-in for it, is shown; None when no such panel is.
    EFuncType ShownFunction() const;

private:
    void OnInit(const Args&) override { group = WindowGroup::Content; }
    void OnLoadComplete() override;
    void OnShow() override;

    void BindTabs();
    void bindRedDot();
    static void OnBottomFuncLockBtnsClick(EFuncType function);
    void SetGuideNode();
    /// The data requests of the lobby, then the lobby-entry message.
    void EnterMainViewHandle();
    void SendInLobby();
    Task<> ShowBattleTab();
    /// Opens a panel under its tab; a page jump refreshes the currencies once the page is there.
    Task<> SwitchTab(EFuncType funcType, PanelModel panel, Args args, bool currenciesAfterOpen);
    void MarkSelected(EFuncType function);
    void SetBtnSelectStatus(const std::string& button, bool selected);

    /// True until the first lobby entry of the process has been reported.
    static inline bool isInitMainView = true;
    EFuncType nowFuncType = EFuncType::None;
};

}  // namespace wk
