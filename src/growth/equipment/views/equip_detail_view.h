#pragma once

#include <optional>

#include "config/array.h"
#include "growth/equipment/views/equip_slot_item.h"
#include "proto/stash/db_stash.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A chip position of a slot: the chip's picture, frame and description, or an empty mark. Its position in the slot
/// is its index in the window's cell list, which the window hands to the tap, so the row keeps no `index` of its own.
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
protected:
    /// Shared by both slot windows and numbered from 1, so that an opener's 0 can ask for no tab in particular.
    enum EMenueTab { None = 0, Chip = 1, Armor = 2 };

    void OnLoadComplete() override;
    /// The slot's name and picture, and its level with the attack it gives.
    void ShowSlot(int level);
    /// One row per position; with `openCards` a tap on a chip opens its card.
    void ShowChipRows(const md::EquipSlotItem* slotData, bool openCards);
    /// The piece worn in the slot with its lines, or the slot's own lines without one.
    void ShowArmour(const md::DefenceData* worn, int slotLevel);
    void SelectTab(int tab);

    int curPackageIndex = 1;
    int equipSlotPos_ = 0;
    int nowTab = Chip;
    /// The player's own slot rather than another player's.
    bool isMine_ = true;

private:
    void OnInit(const Args& args) override;
    void OnShow() override;
    void OnRefresh() override;
    int NowLv() const;
    void RefreshLevel();
    void OnBtnLvUpClick();
    void OnBtnTakeOffClick();
    void OnBtnQualityClick();

    CellList<EquipDetailViewItem> mItems{this, "win/chipTab/chips"};
    CellList<> costs_{this, "win/level/costs"};
    bool showLvUpBtns = false;
    /// The tab asked for by the opener; None opens on the chips.
    int openJumpTab = None;
    const md::EquipSlotItem* slotData_ = nullptr;
    /// The piece worn in the slot, as of the last drawing; null when none is.
    const md::DefenceData* defenceData = nullptr;
    /// The next level's price while the level-up button is offered, else empty.
    Configs::Array<Configs::Array<int>> costData;
};

/// Another player's slot, read-only, from what their profile brought: its level, chips and armour. Arguments: the slot,
/// then the slot's entry, the slot levels and the piece worn there, each optional.
class EquipOtherDetailView : public EquipDetailView {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void RefreshSlot();

    std::optional<md::EquipSlotItem> slotData;
    std::optional<SlotLevels> equipItemDatas;
    std::optional<md::DefenceData> defenceData;
    int nowLv = 0;
};

}  // namespace wk
