#pragma once

#include "growth/mercenaries/mercenary_data.h"
#include "growth/mercenaries/mercenary_panel.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One attribute row: its name and its value.
class MercenaryProprityShowItem : public ListItem {
public:
    void SetItemData(const MercenaryPropertyStruct& row, int index);
};

/// One skill card: icon, quality frame and name, and a lock until the mercenary reaches the skill's quality. A tap
/// tells what the skill does.
class MercenarySkillItem : public ListItem {
public:
    void SetItemData(const MercenaryRoleSkillDataCell& cell, int index);
    void OnClick();

private:
    void OnInit() override;

    std::optional<MercenaryRoleSkillDataCell> itemData;
};

/// A mercenary not yet owned: what it brings at its quality, its skills, and the unlock item with the player's
/// progress. Arguments: the `const MercenaryUnLockPanelData*`, and optionally true to only preview it.
class MercenaryLockView : public UIWindowBase {
public:
    void OnUnlockBtn();
    void OnAddBtn();
    void addEvent();
    void SetUnlockPropView();
    void SetTopRoleView();
    void InitList();
    void UpdateUnlockBtn();
    void SetGuideNode();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    CellList<MercenaryProprityShowItem> scrollView1{this, "Win/scrollView1"};
    CellList<MercenaryProprityShowItem> scrollView2{this, "Win/scrollView2"};
    CellList<MercenarySkillItem> scrollView3{this, "Win/scrollView3"};
    Child<MercenaryUnlockPropItem> unLockPropItem{this, "Win/rectUnlock/mercenaryUnlockPropItem"};
    const MercenaryUnLockPanelData* unLockPanelData = nullptr;
    bool noShowUnLockBtn = false;
};

}  // namespace wk
