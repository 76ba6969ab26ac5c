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
public:
    void RefreshPanel();
    void OnBtnEquipClick();
    void OnBtnUnEquipClick();
    void OnBtnSendClick();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    /// Listens while shown, so the listener ends with the card; its condition rows are the list's and go with it, so
    /// there is no OnDestroy.
    void OnShow() override;
    void OnRefresh() override;
    void RefreshConditionRows();
    Task<> UpdateSlot(bool remove);

    CellList<ChipSkillItem> chipSkillItems{this, "win/skills/list"};
    CellList<SuperChipConditionDescItem> conditionDescItemViewList{this, "win/conditions"};
    int curPackageIndex = 0;
    Vec3 tipPos{0};
    bool isEquipOp = true;
    bool isShowBtns = true;
    bool isSendOp = false;
};

}  // namespace wk
