#pragma once

#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {

/// A tab for each pass type of the pass-check window, over the panel of the one chosen, with the fire coins held.
class PassCheckView : public UIWindowBase {
public:
    static PanelModel GetPanleModelByPassTypeId(int passType);

    void OnLoadComplete() override;
    // Its OnHide and OnDestroy are the base steps: the listeners end with the show, the currency bar is a node of it.
    void OnShow() override;
    void OnBtnReturnClick();
    void OnGoShop();
    Task<> OnToggleMenueSelect(int passType);
    void SetCanClickToggle(bool can);
    void RefreshUnlockBtnStatus();
    void OnGetBattlePassData();

private:
    /// The tabs by pass type (its items): cell i is the tab of types_[i]. They (rectToggles) stand in a row above the
    /// panel they switch, not in the bottom bar, which keeps to the return button.
    CellList<ListItem> tabs_{this, "Win/rectToggles"};
    /// The currency bar and the panels' parent (panelContent) stand in "Win" with the rest of the window, so that
    /// they lay out and scale with it.
    Child<PropItemBar> goldBrickItem{this, "Win/PropItemBar"};
    /// The pass type of each tab, in tab order.
    std::vector<int> types_;
    bool canClickToggle = true;
    int lastTypeId = 0;
};

}  // namespace wk
