#pragma once

#include "growth/guns/single_gun_item.h"
#include "growth/guns/weapon_attr_panel.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One ability of the gun, grey with a lock until the gun reaches the quality that unlocks it.
class NewGunDetailSkillDesc : public ListItem {
public:
    void SetIndex(int value) { index = value; }
    void SetData(int weaponId, int curQuality);
    void RefreshDescTextAndVisible(int weaponId, int curQuality);
    void RefreshStars();

private:
    int index = 0;
    int needQuality = 0;
};

/// One gun: card, name, quality, abilities and attributes, with equip, reset and send as the opener allows.
/// Argument: a `NewGunDetailShowInfoParam`, or the item id of a gun, which offers no equip or reset.
class NewGunDetailView : public UIWindowBase {
public:
    void RefreshPanel();
    void RefreshWeaponInfoContent();
    // These three read the gun shown, so they are handed no text or picture.
    void RefreshWeaponName();
    void RefreshWeaponNameBg();
    void RefreshWeaponStair();
    void RefreshResetBtn();
    void RefreshEquipBtn();
    void RefreshSendBtn();
    void RefreshSkillScrollView();
    void RefreshAttrContent();
    void OnResetClick();
    Task<> OnEquipClick();
    void OnSendClick();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    /// The showing's step: the window base runs it after each OnShow, and again when the shown window is opened anew.
    void OnRefresh() override { RefreshPanel(); }

    /// The card and the attribute list are widgets of the window and end with it, so there is no OnDestroy.
    Child<SingleGunItem> gunItemView{this, "Win/Top/singleGunItem"};
    Child<WeaponAttrPanel> weaponAttrView{this, "Win/weaopnAttrPanel"};
    /// Rows cloned into the scroll view's skillDescItemNode.
    CellList<NewGunDetailSkillDesc> skillDescs{this, "Win/skillScrollView", "newGunDtailAttrItem"};
    std::optional<NewGunDetailShowInfoParam> windowParams;
    GunItemPtr gunItemData;
    // No gunData member: the manager's model is read at each use, since the manager outlives the window.
};

}  // namespace wk
