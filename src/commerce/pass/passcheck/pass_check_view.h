#pragma once

#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {

/// A tab for each pass type of the pass-check window, over the panel of the one chosen, with the fire coins held.
class PassCheckView : public UIWindowBase {
public:
    static PanelModel GetPanleModelByPassTypeId(int passType);

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnBtnReturnClick();
    void OnGoShop();
    Task<> OnToggleMenueSelect(int passType);
    void SetCanClickToggle(bool can);
    void RefreshUnlockBtnStatus();
    void OnGetBattlePassData();

    CellList<ListItem> tabs_{this, "Win/rectToggles"};
    Child<PropItemBar> goldBrickItem{this, "Win/PropItemBar"};
    /// The pass type of each tab, in tab order.
    std::vector<int> types_;
    bool canClickToggle = true;
    int lastTypeId = 0;
};

}  // namespace wk
