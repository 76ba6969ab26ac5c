#pragma once

#include "growth/equipment/views/equip_detail_view.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A skill that a chip works on; a tap tells about it.
class ChipSkillItem : public ListItem {
public:
    void SetData(int skillId);

protected:
    void OnInit() override;

private:
    int skillId_ = 0;
};

/// The card of an ordinary chip of the bag: what it does, the skills it works on, the positions of its slot in the
/// shown loadout, and equip, lock and wash. Arguments: the tip's position, the loadout and the chip.
class ChipDetailView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void OnBtnEquipClick();
    void SendEquipSelect(int slot);
    void OnBtnWashClick();
    void SendLock(bool lock);

    CellList<EquipDetailViewItem> positions_{this, "win/positions"};
    CellList<ChipSkillItem> skills_{this, "win/skills/list"};
    int curPackageIndex_ = 1;
    int chipId_ = 0;
    int selectSlotPos_ = 0;
};

}  // namespace wk
