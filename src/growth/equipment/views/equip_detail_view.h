#pragma once

#include "ui/framework/ui_base.h"

namespace md {
class EquipSlotItem;
}

namespace wk {

/// A chip position of a slot: the chip's picture, frame and description, or an empty mark.
class EquipDetailViewItem : public ListItem {
public:
    void SetData(int chipId);
    int ChipId() const { return chipId_; }

private:
    int chipId_ = 0;
};

/// One of the player's slots: its level and what the next one costs, its chips or its armour, level-up and take-out.
/// Arguments: the loadout, the slot, whether it may level up, and the first tab (1 chips, 2 armour).
class EquipDetailView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void RefreshLevel();
    void RefreshChips();
    void RefreshArmour();
    void SelectTab(int tab);
    void OnBtnLvUpClick();
    void OnBtnTakeOffClick();

    CellList<EquipDetailViewItem> chips_{this, "win/chipTab/chips"};
    CellList<> attributes_{this, "win/armorTab/attributes"};
    CellList<> costs_{this, "win/level/costs"};
    int packageIndex_ = 1;
    int equipSlotPos_ = 0;
    bool canLvUp_ = true;
    int tab_ = 1;
    const md::EquipSlotItem* slotData_ = nullptr;
};

}  // namespace wk
