#pragma once

#include "ui/framework/ui_base.h"
#include "ui/popups/popup_args.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// Raising the weaponry level, which all guns share: now and next, the equipped gun's attack at both, and the cost.
class GunLvUpView : public UIWindowBase {
public:
    void RefreshUI();
    Task<> OnClickLvUp(bool all);
    void ShowUpgradeTipView(ECommonUpgradeIconType showIconType);
    void OnBtnCantLvUpClick();

private:
    void OnLoadComplete() override;
    void OnRefresh() override { RefreshUI(); }

    /// Widgets of the window, destroyed with it, so it has no OnDestroy of its own.
    Child<CostItemWithProp> costItem1_{this, "Win/Costs/costItem1"};
    Child<CostItemWithProp> costItem2_{this, "Win/Costs/costItem2"};
    std::string notEnoughTip;
};

}  // namespace wk
