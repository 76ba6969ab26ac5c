#pragma once

#include <vector>

#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One earned hero skill in the list of a selected slot: its icon and effect, and a button to place or remove it.
class RoleSkillEquipViewSkillItem : public ListItem {
public:
    void SetData(int skillId, int selectedSlot);
    /// Needs no UnRegistGuideNode: the guide holds the button weakly, so a destroyed cell's step points at nothing.
    void RegistGuideNode();
    void OnBtnEquipClick();
    void OnBtnUnEquipClick();

    /// The first unplaced skill drawn: the one whose place button the guide points at.
    static inline int guideSkillId = 0;

private:
    void OnInit() override;
    void OnDestroy() override;

    int skillId = 0;
    int slot = -1;
};

/// The three account-wide hero skill slots that the battle uses. Without a selected slot it shows what each holds;
/// a selected slot lists the earned skills to place in it. Argument: the hero whose portrait stands behind.
class RoleSkillEquipView : public UIWindowBase {
public:
    enum class SlotBtnStatus { Lock = 0, Empty = 1, Equiped = 2 };

    void RefreshAllUI();
    void OnSlotClick(int slot);
    int SelectedSlot() const { return curSelectSlot; }
    /// The level at which a slot opens; 0 when the table names none.
    static int SlotLevel(int slot);
    static bool IsSlotOpen(int slot);
    /// The skill in a slot, or 0 when it is empty.
    static int SlotSkill(int slot);
    /// Whether an earned skill sits in no slot yet.
    static bool HasSkillToPlace();
    /// The hero's portrait behind the slots.
    void RefreshRole();
    void RefreshSlotBtns();
    /// Each SkillDescItem's SetData.
    void RefreshSkillDescs();
    void RefreshLoopList();
    void OnLoopListGetItemByIndex(RoleSkillEquipViewSkillItem& cell, int skill);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    /// The slots and their descriptions (slotBtns, skillDescItems) are drawn by path, with no SlotBtn or SkillDescItem
    /// of their own: this is a SlotBtn's SetData, its Init is the click bound on loading, and its UnRegistGuideNode is
    /// in OnDestroy.
    SlotBtnStatus RefreshSlot(int slot);

    CellList<RoleSkillEquipViewSkillItem> loopScrollView{this, "Win/rectSkills/loopScrollView", "Item"};
    int roleId = 1;
    int curSelectSlot = -1;
    /// Whether a slot holds the guide's steps for an empty slot, which go with the slots.
    bool isRegistGuide = false;
};

}  // namespace wk
