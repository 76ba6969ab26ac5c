#pragma once

#include "base/skill_cards/plunder_skill_config_data.h"
#include "base/skill_cards/skill_preparation_data.h"
#include "engine/tween/tween.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_element.h"

// The cells of the factory's lists and of the loadout windows.

namespace wk {

/// Hides the image until the picture has come, and keeps it hidden when there is none or it cannot be had.
void ShowPictureOnceLoaded(UIElement& owner, const NodeArg& image, const std::string& path);

/// One catalogue card: the factory's grid, the quick-select window and the loadout's card window.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SkillPreparationCardItem : public ListItem {
public:
    void SetClickEvent(Delegate<SkillCardPtr> onClick) { m_ClickEventWithData = std::move(onClick); }
    Ref<Node> GetBtnClick() const { return Get("btnClick"); }
    void SetItemData(const SkillCardPtr& data, int index);
    /// The loadout's fill: everything but the stock line, which its template keeps hidden.
    void RefreshPlunderSKillCardItem(const SkillCardPtr& data, int index);
    void RefreshPluderSkillCardEquipNum(int num);
    void RefreshPlunderPreSkillTipContent(bool isEquipPreSkill);
    /// Reads whether the prerequisite mark shows, so it comes after that one.
    void RefreshPlunderMutexTipContent(bool isMutex);
    const SkillCardPtr& Data() const { return _data; }
    void OnClick();
    void RefreshItem();
    void RefreshTitle();
    void RefreshTips();
    void RefreshIcon();
    void RefreshExpense();
    void RefreshUnlock();
    void RefreshInventoryNum();

private:
    void OnInit() override;

    Delegate<SkillCardPtr> m_ClickEventWithData;
    SkillCardPtr _data;
};

/// One line of the production queue; the head line counts its card down.
class SkillPreparationLineItem : public ListItem {
public:
    void SetItemData(const SkillLinePtr& data, int index);
    void RefreshItem();
    void OnClickRemove();
    /// A tick of the cell's one countdown, so it needs no timer id.
    void TimeToDo();
    void RefreshTimeFill();
    void CloseTimer();
    void RefreshImg();
    void RefreshTimer();
    void RefreshTitle();
    void RefreshCount();
    void RefreshFirstSpecial();

private:
    void OnInit() override;
    void OnDestroy() override { CloseTimer(); }

    int timer = 0;
    int lineIndex = 0;
    SkillLinePtr _data;
    /// Re-fetches asked by this countdown: one when it runs out.
    int timerNum = 0;
    Tween spin_;
};

/// One base-skill tab of the factory.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SkillPreparationNavigationItem : public ListItem {
public:
    void SetClickAction(Delegate<int> action) { clickAction = std::move(action); }
    void SetItemData(const SkillTabPtr& data, int index);
    void OnClick();
    void RefreshItem();
    void RefreshTextTitle();
    void RefreshNavigationType();

private:
    void OnInit() override;

    Delegate<int> clickAction;
    SkillTabPtr _data;
};

/// One card position of a loadout slot.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class PlunderSkillCardItem : public ListItem {
public:
    void SetItemData(int skillId, int index);
    void RefreshDeleteBtn();
    int SkillId() const { return m_SkillId; }

    Delegate<int> OnClickItemEvent;
    Delegate<int> OnClickDeleteBtnEvent;

private:
    void OnInit() override;

    int m_SkillId = 0;
};

/// One slot of a plan in the loadout window.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SkillSettingItem : public ListItem {
public:
    void SetItemData(const SkillSlotPtr& slot, int index);
    /// The slot's card window.
    void OpenCards();

private:
    void OnInit() override;
    void OpenBaseSkill();

    CellList<PlunderSkillCardItem> cards_{this, "skillSettingCardList", "PlunderSkillCardItem"};
    SkillSlotPtr m_SettingSingleData;
};

/// One line of the effect preview.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SkillEffectTipItem : public ListItem {
public:
    void SetItemData(int skillId, int index);

private:
    int m_SkillId = 0;
};

/// One base skill of the base-skill choice.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class PlunderSkillUIItem : public ListItem {
public:
    void SetItemData(int skillId, int index);
    void SetCurEquipTip(int currentChoice);
    /// Marks a base skill that another slot of the plan holds. The window works that out from the skill the slot held
    /// at opening and the plan, so the cell takes the outcome alone.
    void RefreshOtherEquipTip(bool heldElsewhere);

    Delegate<int> m_OnClickAction;

private:
    void OnInit() override;

    int m_SkillId = 0;
};

}  // namespace wk
