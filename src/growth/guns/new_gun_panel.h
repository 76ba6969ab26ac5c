#pragma once

#include "growth/guns/single_gun_item.h"
#include "growth/guns/weapon_attr_panel.h"
#include "ui/controls/model_rt_item.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The gun page of the equipment tab: the equipped gun as a model that a drag turns, its values and the weaponry level,
/// and a grid of every gun owned, sorted by type or by quality.
class NewGunPanel : public UIPanel {
    using GunRankType = LobbyGunEnum::GunRankType;

public:
    void OnClickGunIllustrationBtn();
    void OnClickWeaponComposeBtn();
    void OnClickPromoteWeaponryBtn();
    void OnClickInfoBtn();
    void OnWeaponDataChange(int /*weaponId*/) { RefreshPanel(); }
    void OnEquipWeaponDataChange(const std::string& /*uniqueId*/) { RefreshPanel(); }
    void OnComposeWeaponDataChange() { RefreshPanel(); }
    void OnLevelUpWeaponDataChange() { RefreshPanel(); }
    void RefreshPanel();
    void RefreshGunListItem();
    /// The grid's cell callback: the grid hands it the card and its gun, so it takes no index, row or column.
    void OnGetSingleGunItemByIndex(SingleGunItem& card, const GunItemPtr& gun, const std::string& equippedId);
    void RefreshEquipGunInfo();
    void RefreshGunTitleQualityBg();
    void RefreshGunName();
    void RefreshWeaponryLv(int level);
    void RefreshGunModel();
    void RefreshSelectTypeBtn();
    void RefreshAttrContent();
    void RegistGuideNode();
    void OnClickSiftTypeBtn(GunRankType rankType);
    Task<> OnClickGunItem(GunItemPtr gun);
    std::vector<std::string> GetTotalNopreViewGunUids() const;

private:
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> FetchAndRefresh();
    void OnHide() override;
    // No OnDestroy: the model preview and the attribute widget (modelItem, weaponAttrView) end with the panel.

    Child<ModelRTItem> modelItem{this, "equipShowContent/imgModel"};
    Child<WeaponAttrPanel> weaponAttrView{this, "equipShowContent/weaopnAttrPanel"};
    CellList<SingleGunItem> gunItemGrid_{this, "gunItemGrid", "SingleGunItem"};
    GunItemList gunList;
    /// The number of cards the grid held at its last redraw.
    size_t shownCards_ = 0;
    GunItemPtr curEquipGunData;
    GunRankType curRankType = GunRankType::GunQuality;
};

}  // namespace wk
