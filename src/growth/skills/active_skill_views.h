#pragma once

#include <string>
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
    void OnUnLockBtn();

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

    Child<PropItem> propItem{this, "PropItem"};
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
    /// A cell a skill, each filled in place on a refresh: the skills are few enough that none is left unbuilt.
    CellList<ActiveSkillBaseItem> skillList{this, "Win/rectSkills/loopScrollView", "Item"};
};

/// A combat skill offered for a slot: its name and level, what it does and its energy cost; a tap equips it.
class ActiveSkillSelectBaseItem : public ListItem {
public:
    void SetItemData(const Configs::BattleSkillConfigItem& data, int curSelectSlot);
    void OnItemBtn();

    /// The slot to fill, the panel's at every fill.
    int slots_index = 0;
    /// Run once the server has equipped the skill.
    Action endCallBack;

private:
    void OnInit() override;

    const Configs::BattleSkillConfigItem* itemData = nullptr;
};

/// The unlocked combat skills to choose from for one slot; it closes once the server has equipped the choice.
class ActiveSkillSelectPanel : public UIPanel {
public:
    void OnBtnCloseClick() { CloseSelf(); }
    void OnBtnMaskClick() { CloseSelf(); }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    int curSelectSlot = 0;
    std::vector<const Configs::BattleSkillConfigItem*> openActiveSkillDataList;
    CellList<ActiveSkillSelectBaseItem> list_{this, "Win/rectSkills/loopScrollView", "Item"};
};

/// The price of unlocking a combat skill, with what the skill does.
class ActiveSkillUnLockView : public UIWindowBase {
public:
    void UpdatePanel();
    void RefreshCostUI();
    void UpdateRed() const;
    void bindRedDot();
    void OnUnLockBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;

    ActiveSkillData itemData;
    Configs::Array<Configs::Array<int>> costsList;
    int skillId = 0;
    int level = 0;
    CellList<ActiveSkillCostPropItem> costs_{this, "Win/rectCost/ScrollView", "ActiveSkillCostPropItem"};
};

/// A combat skill at one level: the level, what the skill does and what it adds.
class ActiveSkillUpLevBaseItem : public UIResBase {
public:
    void SetItemData(int skillId, const std::string& des, int level);
};

/// A combat skill now and at its next level, with the price of one level.
class ActiveSkillUpLevView : public UIWindowBase {
public:
    /// Copies the level row's pattern into the rows of the current and the next level.
    void InitActiveSkillUpLevBaseItemList();
    void RefreshSkillActiveSkillUpLevBaseItem();
    /// The cost cells and the dot follow the items held.
    void OnItemCountChange();
    void UpdateRed() const;
    void bindRedDot();
    void OnUpLevBtn();
    /// Asks for every level the server will grant; only the price of one level is checked here.
    void OnAllUpLevBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { UpdateRed(); }
    void SendUpgrade(bool isAll);

    ActiveSkillData itemData;
    int skillId = 0;
    /// The level when the view was filled; a successful rise closes the view, so it never goes stale.
    int level = 0;
    /// Null for a level without a row: there is no price to show or check, and the server still decides.
    const ActiveSkillManager::Costs* costsList = nullptr;
    Ref<ActiveSkillUpLevBaseItem> activeSkillUpLevBaseItem1;
    Ref<ActiveSkillUpLevBaseItem> activeSkillUpLevBaseItem2;
    CellList<ActiveSkillCostPropItem> costs_{this, "Win/costNode/ScrollView", "ActiveSkillCostPropItem"};
};

/// A combat skill that has just been unlocked or raised: its name, level and what it now does.
class ActiveSkillResultView : public UIWindowBase {
protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;

    int skillId = 0;
};

/// After an unlock; it ends the guide's current step. Like the other notices of what was just gained, it takes the
/// place of any such notice that is open.
class ActiveSkillGetView : public ActiveSkillResultView {
    void OnInit(const Args& args) override;
    void OnDestroy() override;
};

/// After a level-up.
class ActiveSkillUpSuccessfulView : public ActiveSkillResultView {};

}  // namespace wk
