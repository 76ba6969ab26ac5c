#pragma once

#include <optional>

#include "engine/base/delegate.h"
#include "growth/guns/gun_stars_item.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_element.h"
#include "ui/widgets/cost_item.h"

namespace wk::Configs {
struct WeaponItem;
}

namespace wk {

/// The gun card of the earlier gun screens: quality frame, icon, coloured name and stars. Its Init and OnDestroy are
/// the base's; the stars are a child widget.
class GunBaseItem : public ListItem {
public:
    void SetData(int weaponId, int qualityLevel);

private:
    Child<GunStarsItem> starsItem_{this, "rectStars"};
    int weaponId = 0;
};

/// A gun cell of the earlier screens: the card with the level, attack and clip lines. Its widgets, and those of
/// `GunPanelItem`, end with it, so neither has an OnDestroy of its own.
class GunPanelBaseItem : public UIResBase {
public:
    /// At level 1 and the weapon's start quality. Neither set-up is virtual: no cell draws a gun otherwise, and
    /// `GunPanelItem` has its own, which also takes the shortage action.
    void SetWeaponId(int weaponId);
    void SetWeaponId(int weaponId, int level, int qualityLevel);

protected:
    void OnInit() override;
    virtual void OnItemClick() {}

    Child<GunBaseItem> weaponItem{this, "GunBaseItem"};
    int weaponId = 0;
    /// The earlier weapon record (data) is never given to these cells, so they keep none and always show a gun not
    /// owned.
    const Configs::WeaponItem* cfg = nullptr;
};

/// The cell of the earlier gun list: a gun not owned, with the way to get it, and its level and quality controls.
/// No window places it: nothing in the lobby sets one up.
class GunPanelItem : public GunPanelBaseItem {
public:
    void SetWeaponId(int weaponId, Action notEnoughCallBack);

private:
    void OnInit() override;
    void ShowWayToGet();
    void ShowLevelControls();
    void OnLvUpClick();
    void OnLvUpHold();
    void OnCostItemBuyClick();
    void OnPurchaseBuyClick();

    /// A cell that owns nothing leaves the quality button's lvqualityCostItem and the rectMaxQuality marker alone.
    Child<CostItem> btnLvUpCostItem_{this, "rectOwn/btnLvUp/btnLvUpCostItem"};
    Child<CostItem> buyCostItem_{this, "rectNotOwn/btnCostItemBuy/buyCostItem"};
    Child<ProgressCostItem> synthesisProgressCostItem_{this, "rectNotOwn/synthesisProgressCostItem"};
    Action notEnoughCallBack;
    std::optional<Cost> lvUpCost;
    std::optional<Cost> buyCost;
    int buyPayId = 0;
};

}  // namespace wk
