#pragma once

#include <vector>

#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A special skill owned, in the list: what it does, and equip into the chosen slot or take out of its own.
class FortSkillEquipViewSkillItem : public ListItem {
public:
    void SetData(int skillId, int chosenSlot);
    void OnBtnEquipClick() const;
    void OnBtnUnEquipClick() const;

private:
    /// Its Init: the cell takes its resources from the list's owner.
    void OnInit() override;

    int skillId = 0;
    int slot = -1;
};

/// The fortress special-skill slots and the skills owned: pick a slot, then equip a skill into it or take one out.
class FortSkillEquipView : public UIWindowBase {
public:
    static constexpr int kSlots = 3;

    /// One of the three slots: its number, its skill or emptiness, its lock and whether it is chosen.
    class SlotBtn : public ViewItem {
    public:
        void SetData(int slot, int chosen);
        /// Passes the touch on only for an open slot.
        void OnClick() const;
        int slotId = 0;
        bool isUnlocked = false;
        Delegate<const SlotBtn&> onClick;
    };

    /// What a slot holds, described while no slot is chosen.
    class SkillDescItem : public ViewItem {
    public:
        void SetData(int slot);
        int slotId = 0;
    };

    /// The player level that opens a slot.
    static int SlotUnlockLevel(int slot);
    static bool IsSlotUnlocked(int slot);

    void OnSlotClick(const SlotBtn& button);
    void RefreshAllUI();
    void RefreshRole();
    void RefreshSlotBtns();
    void RefreshSkillDescs();
    void RefreshSkillList();
    /// Fills a cell that the list has made or reused for a skill; the list keeps its cells and their indices, so
    /// nothing is returned and no index is out of range.
    void GetSkillCellByIndex(FortSkillEquipViewSkillItem& cell, int skillId) const;

    int roleId = 1;
    int curSelectSlot = -1;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;

    std::vector<Ref<SlotBtn>> slotBtns;
    std::vector<Ref<SkillDescItem>> skillDescItems;
    CellList<FortSkillEquipViewSkillItem> skills_{this, "Win/rectSkills/loopScrollView", "Item"};
};

}  // namespace wk
