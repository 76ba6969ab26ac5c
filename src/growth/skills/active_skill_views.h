#pragma once

#include <vector>

#include "growth/skills/active_skill_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One of the two slots of combat skills; a tap chooses what goes in.
class SlotBtn : public UIResBase {
public:
    void SetData(int slot, int activeSkillID);
    void UpdateSkillRedDot();

    int slotId = 0;
    int nowSkillId = 0;
};

/// A combat skill in the list: its level, texts, energy cost, and the unlock or level-up button.
class ActiveSkillBaseItem : public ListItem {
public:
    void SetItemData(const ActiveSkillData& data);

private:
    void OnInit() override;

    ActiveSkillData itemData;
};

/// An item of a price: its cell and owned over needed.
class ActiveSkillCostPropItem : public ListItem {
public:
    void SetItemData(const Configs::Array<int>& cost);

private:
    void OnInit() override;

    Child<PropItem> item_{this, "PropItem"};
};

/// The two slots of combat skills that go into battle and every combat skill with its unlock or level-up.
class ActiveSkillEquipView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    void RefreshAllUI();
    void RefreshSlotBtns();
    void UpdateList();
    void OnSlotClick(int index);
    void SetGuideNode();

    std::vector<ActiveSkillData> activeSkillList;
    std::vector<Ref<SlotBtn>> slotBtns;
    CellList<ActiveSkillBaseItem> list_{this, "Win/rectList/Scroll View", "Item"};
};

/// The unlocked combat skills to choose from for one slot; it closes once the server has equipped the choice.
class ActiveSkillSelectPanel : public UIPanel {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    int curSelectSlot = 0;
    CellList<ListItem> list_{this, "Win/rectSkills/loopScrollView", "Item"};
};

/// The price of unlocking a combat skill, with what the skill does.
class ActiveSkillUnLockView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnUnLockBtn();

    ActiveSkillData itemData;
    CellList<ActiveSkillCostPropItem> costs_{this, "Win/rectCost/ScrollView", "ActiveSkillCostPropItem"};
};

/// A combat skill now and at its next level, with the price of one level.
class ActiveSkillUpLevView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void RefreshCosts();
    void OnUpLevBtn(bool isAll);
    /// As many levels as the player can pay for.
    void OnAllUpLevBtn();

    ActiveSkillData itemData;
    int skillId = 0;
    const ActiveSkillManager::Costs* costsList = nullptr;
    CellList<ActiveSkillCostPropItem> costs_{this, "Win/costNode/ScrollView", "ActiveSkillCostPropItem"};
};

/// A combat skill that has just been unlocked or raised: its name, level and what it now does.
class ActiveSkillResultView : public UIWindowBase {
protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;

    int skillId = 0;
};

/// After an unlock; it ends the guide's current step.
class ActiveSkillGetView : public ActiveSkillResultView {
    void OnDestroy() override;
};

/// After a level-up.
class ActiveSkillUpSuccessfulView : public ActiveSkillResultView {};

}  // namespace wk
