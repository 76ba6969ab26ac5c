#pragma once

#include "growth/equipment/views/equip_slot_item.h"
#include "growth/guns/single_gun_item.h"
#include "growth/heroes/role_panel_role_item.h"
#include "lobby/profile/player_info_manager.h"
#include "lobby/profile/profile_ports.h"
#include "proto/stash/db_stash.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace wk {

/// A player's name, level, equipment, guns and heroes, and what can be done about that player.
/// Arguments, all optional: the uid (the local player's); whether to fetch a cached profile again; extra parameters.
class PlayerInfoPanel : public UIPanel {
public:
    void onGetPlayerInfo(const std::string& fetched);
    void OnRoleInfoChange();
    void OnHeadItemClicked();
    void onBtnChangeName();
    void OnAddBlack();
    void OnAddFriend();
    void OnRemoveFriend();
    void OnRecoverBlackFriend();
    void OnRemoveMentoring();
    Task<> updateView();
    void updateBaseInfo();
    void updateLevelInfo();
    void updateFightInfo();
    void updateEquipInfo();
    void updateWeaponInfo(const std::vector<ProfileGun>& weaponList);
    void updateRoleInfo();
    void updateExtraBtnContent();
    void updateTipsNode();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    void BindOwnProfile();
    void BindRelationButtons();
    /// Closes the window that holds the panel; a panel on its own has none to close.
    void CloseHost();
    void ChangeRelation(RelationChange change);

    Child<HeadItem> headItemView{this, "Win/baseInfoContent/HeadItem"};
    /// Makes its slots from the template's (equipSlotItem) and keeps them for the next draw, so no getEquipSlotItem
    /// or clearEquipSlotItemList is needed.
    CellList<EquipSlotItem> equipSlotItemList{this, "Win/equipContent/equipScroll"};
    std::vector<md::EquipSlotItem> packages_;
    /// The two lists bind their cells as they are shown (OnWeaponListGetItemByIndex, OnRoleListGetItemByIndex), so
    /// they need no set-up (initList).
    CellList<SingleGunItem> weaponScroll{this, "Win/weaponContent/weaponScroll"};
    CellList<RolePanelRoleItem> roleScroll{this, "Win/roleContent/roleScroll"};

    std::string uid;
    bool isMine = false;
    bool infoViewForceUpdate = false;
    /// The extra parameters (extraParams) ask for the ranking's tip in place of the buttons.
    bool showsTips_ = false;
    std::shared_ptr<const PlayerInfoData> infoData;
};

}  // namespace wk
