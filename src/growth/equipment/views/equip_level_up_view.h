#pragma once

#include <vector>

#include "growth/equipment/views/equip_slot_item.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A slot's level before a level-up of every slot.
struct EquipLevelUpViewBeforeData {
    /// An `md::EQUIP_SLOT_POS`, kept as the int that the slot table and the stash key slots by.
    int slot = 0;
    /// 0 when the slot had no level.
    int lv = 0;
};

/// A slot that rose: its tile before and after.
class EquipLevelUpViewItem : public ListItem {
public:
    void SetData(const EquipLevelUpViewBeforeData& before);

protected:
    void OnInit() override;
};

/// What levelling up every slot did: a row for each slot that rose, shown one after another, then the attack value
/// before and after. Arguments: the attack value before, and the levels before.
class EquipLevelUpView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnDestroy() override;

    CellList<EquipLevelUpViewItem> slotItems{this, "win/rows"};
    int beforeAct = 0;
    std::vector<EquipLevelUpViewBeforeData> befores;
    std::vector<int> animTimers;
};

}  // namespace wk
