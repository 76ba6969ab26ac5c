#pragma once

#include <functional>
#include <string>

#include "growth/equipment/views/chip_skill_item.h"
#include "growth/equipment/views/equip_detail_view.h"
#include "ui/framework/ui_base.h"

namespace md {
class StashItemData;
}

namespace wk::Configs {
struct ChipConfigItem;
struct ChipTypeItem;
}  // namespace wk::Configs

namespace wk {

/// What the chip cards share: the chip's rows and stash entry, its lock pair and the row of skills it works on.
class ChipCard : public UIWindowBase {
public:
    void OnBtnLockClick();
    void OnBtnUnLockClick();
    /// Rebuilt for each chip, so that a card opened again never shows the last chip's skills.
    void InitChipSkillNode(CellList<ChipSkillItem>& skills, const std::string& row);

protected:
    /// The chip's stash entry; null when the player does not hold it.
    const md::StashItemData* StashItem() const;
    /// The lock button shows while the chip is locked, and a tap unlocks it; the unlock button the other way round.
    void BindLockButtons(const std::string& prefix);
    void RefreshLockButtons(const std::string& prefix, bool shown) const;
    /// Puts the card at the height of what was tapped, centred across and kept whole on the screen.
    void PlaceCard(const std::string& card, Vec3 tipPos);

    int chipId = 0;
};

/// The card of an ordinary chip of the bag: what it does, the skills it works on, the positions of its slot in the
/// shown loadout, and equip, lock and wash. Arguments: the tip's position, the loadout and the chip.
class ChipDetailView : public ChipCard {
public:
    void RefreshUI();
    bool RefreshData();
    void RefreshItemList();
    void RefreshSelectUI();
    void RefreshEffectiveSkill();
    void StashItemLockStatusChange();
    void OnBtnEquipClick();
    void SendEquipSelect(int slot);
    void OnEquipDetailViewItemClick(int slot);
    void OnBtnWashClick();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    /// The chip's slot in the loadout acted on.
    const md::EquipSlotItem* SlotData() const;

    CellList<EquipDetailViewItem> mItems{this, "win/positions"};
    CellList<ChipSkillItem> chipSkillItems{this, "win/skills/list"};
    Vec3 tipPos_{0};
    int curPackageIndex_ = 1;
    /// The chip's row, and the row of its type; null for a chip the tables do not know.
    const Configs::ChipConfigItem* selectCfg = nullptr;
    const Configs::ChipTypeItem* selectTypeCfg = nullptr;
    int selectSlotPos_ = 0;
};

}  // namespace wk
