#pragma once

#include "engine/base/math.h"
#include "growth/equipment/views/chip_detail_view.h"

namespace wk {

/// A tier of an ultimate chip's family: what it does, locked while the shown chip is below it.
class SuperChipConditionDescItem : public ListItem {
public:
    void SetItemData(int chipId);
    void RefreshLockStatus(int curQuality);

private:
    int chipId_ = 0;
};

/// The card of an ultimate chip: its picture, the skills it works on, its attack and every tier of its family, with
/// equip or remove, lock, or send to chat by who opened it. Argument: a `SuperChipDetailViewParam`.
class SuperChipDetailView : public ChipCard {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void RefreshPanel();
    void RefreshConditionRows();
    void OnBtnEquipClick();
    void OnBtnUnEquipClick();
    Task<> UpdateSlot(bool remove);
    void OnBtnSendClick();

    CellList<ChipSkillItem> chipSkillItems{this, "win/skills/list"};
    CellList<SuperChipConditionDescItem> conditionDescItemViewList{this, "win/conditions"};
    int curPackageIndex = 0;
    Vec3 tipPos{0};
    bool isEquipOp = true;
    bool isShowBtns = true;
    bool isSendOp = false;
};

}  // namespace wk
