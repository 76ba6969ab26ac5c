#pragma once

#include <map>
#include <memory>
#include <string>

#include "growth/equipment/views/equip_slot_item.h"
#include "proto/stash/db_stash.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One of a loadout's three ultimate slots.
class SuperChipSlotItem : public ListItem {
public:
    void SetItemData(const md::UltimateSlotData& data, int packageIndex);
    void OnClickSlotItem();

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    /// Legendary and better chips glow by their quality.
    void RefreshEffect();

    md::UltimateSlotData itemData;
    /// The loadout the slot belongs to.
    int curPackageIndex = 1;
    std::shared_ptr<UIEffectItem> effectItem;
};

/// The upper half of the chip and armour pages: the hero, the fight value, the loadout toggles, the six slots and the
/// three ultimate slots of the shown loadout. Its slot and ultimate-slot widgets are the panel's and end with it, so
/// there is no OnDestroy to destroy them.
class EquipTopInfoPanel : public UIPanel {
public:
    /// Shows a loadout and makes it the current one.
    virtual void ChangeSelectPage(int index);
    /// The stash has come: show the server's current loadout.
    virtual void OnGetUserStashData();

    void RefreshSlots();
    void RefreshSuperChipSlot();
    void updateCombatEffect();
    void RefreshAvatar();
    void SendSelectPackageIdReq();
    void OnClickInfoBtn();

protected:
    void OnLoadComplete() override;
    /// Subscribes the refreshes that both pages share.
    void ListenToSlots();
    /// The filter button shows the chosen kind's picture, or the all-kinds one for an empty sprite.
    void ShowFilterPicture(const std::string& sprite);
    /// The filter strip, with the backdrop whose tap closes it.
    void ShowFilterStrip(bool open);

    int curSelectPackage = 1;
    int curSelectSlotType = 0;
    std::map<int, Ref<EquipSlotItem>> slotDic;

private:
    /// A slot levelled up: its tile and the ultimate slots it unlocks.
    void OnEquipDataLvRefresh();
    void OnClickAttrBtn();
};

}  // namespace wk
