#pragma once

#include "growth/guns/single_gun_item.h"
#include "growth/guns/single_gun_item_data.h"
#include "growth/guns/weapon_config_hepler.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// The preview and confirmation of a gun's reset to the lowest level of its quality. Argument: the gun's record.
class GunResetView : public UIWindowBase {
public:
    void RefreshUI();
    void OnBtnResetClick();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override { RefreshUI(); }
    /// What the reset gives back besides the gun.
    void RefreshNeedPropItemList(const WeaponCosts& returns);

    Child<SingleGunItem> gunItemBefore{this, "Win/Cards/resetGunItem"};
    Child<SingleGunItem> gunItemAfter{this, "Win/Cards/Back/singleGunItem"};
    Child<PropStrip> restBackPropItems{this, "Win/Cards/Back/returns"};
    GunItemPtr gunItemData;
};

}  // namespace wk
