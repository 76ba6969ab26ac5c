#pragma once

#include "engine/base/math.h"
#include "growth/equipment/views/chip_detail_view.h"

namespace wk {

/// The small card of an ordinary chip, standing above or hanging below what was tapped: what it does, its attack, the
/// skills it works on and, in a slot of a loadout, lock and take out. Arguments: the tip's position, the loadout (-1
/// outside the equipment page), the chip and its position in its slot (-1 for none).
class SlotChipDetailView : public ChipCard {
public:
    void RefreshUI();
    /// False for a chip without a row, which ends the refresh there.
    bool RefreshData();
    void RefreshSelectUI();
    void RefreshEffectiveSkill();
    void OnBtnUnEquipClick();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnRefresh() override;
    // No OnDestroy: the listener ends with the hiding, and the window manager announces the close (OnViewClose).
    void Place();
    void SendUnEquipSelect();

    CellList<ChipSkillItem> chipSkillItems{this, "card/skills/list"};
    Vec3 tipPos{0};
    int curPackageIndex = 1;
    int diamondSlot = -1;
    /// The chip's row, and the row of its type; null for a chip the tables do not know.
    const Configs::ChipConfigItem* selectCfg = nullptr;
    const Configs::ChipTypeItem* selectTypeCfg = nullptr;
    int selectSlotPos = 0;
};

}  // namespace wk
