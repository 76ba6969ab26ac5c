#pragma once

#include "growth/guns/gun_base_item.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The windows of the earlier gun screens, which show a gun by its weapon id and send nothing.
class EarlierGunView : public UIWindowBase {
protected:
    void OnInit(const Args& args) override;
    void BindClose();
    /// Whether both gun tables know the weapon, which a card and its figures need; logs when not.
    bool KnowsWeapon() const;

    int weaponId = 0;
};

/// A quality step of one gun: its card and figures before and after. Card A's highlight starts hidden and nothing in
/// these windows ever plays it, so they carry none.
class GunQualityStepView : public EarlierGunView {
protected:
    /// Draws the step from quality level `from` to `to`; both are the same at the top.
    void DrawStep(int from, int to);

private:
    Child<GunBaseItem> weaponItemA_{this, "Win/Cards/weaponItemA"};
    Child<GunBaseItem> weaponItemB_{this, "Win/Cards/weaponItemB"};
};

/// The earlier quality step, with its choice of paying a shortfall in common fragments.
class GunQualityLvUpView : public GunQualityStepView {
public:
    void OnUseCostToggle(bool isOn);
    /// Fragment counts change what the step costs.
    void OnItemCountChange(int itemId, int count);
    void OnWeaponDataChange(int weaponId);
    void OnBuyed(int shopId);
    /// The shop takes the screen over.
    void OnJumpToShop();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    /// Redraws it (RefreshUI).
    void OnRefresh() override;
    void CheckCosts(bool isForce);

    /// The step names no item to pay with, so the window has no item node and no `propItemView` to fill.
    Child<ProgressCostItem> costItem1_{this, "Win/Costs/costItem1"};
    Child<ProgressCostItem> costItem2_{this, "Win/Costs/costItem2"};
    bool enough = true;
    bool isEnough = false;
    bool isToggleAutoUseCost = false;
    int commomChipId = 0;
    int commonChipNum = 0;
    std::optional<Cost> costsData;
};

/// The result of an earlier quality step: the step that brought the gun to its quality.
class GunQualityLvUpSuccessView : public GunQualityStepView {
    void OnLoadComplete() override { BindClose(); }
    void OnShow() override;
};

/// The earlier level reset: the gun at its start quality, and nothing to give back. Like the quality step, its card's
/// highlight is never played, so it has none.
class GunResetLvView : public EarlierGunView {
    void OnLoadComplete() override;
    /// Redraws it (RefreshUI).
    void OnRefresh() override;

    Child<GunBaseItem> weaponItemA_{this, "Win/weaponItemA"};
    CellList<PropItem> backItems{this, "Win/Scroll", "PropItem"};
    bool enough = true;
};

/// The earlier synthesis window: the gun and its description.
class GunSynthesisView : public EarlierGunView {
    void OnLoadComplete() override { BindClose(); }
    /// Redraws it (RefreshUI).
    void OnRefresh() override;

    Child<GunBaseItem> gunBaseItem_{this, "Win/gunBaseItem"};
};

}  // namespace wk
