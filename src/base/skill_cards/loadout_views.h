#pragma once

#include <vector>

#include "base/skill_cards/plunder_skill_config_data.h"
#include "base/skill_cards/skill_card_cells.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

// The skill-card loadout windows: the plans, a slot's effects, its base skill and its cards.

namespace wk {

/// The slots of one plan: switching, clearing, and the way into each slot's editors.
class PlunderSkillSettingConfigView : public UIWindowBase {
public:
    void RefreshPanel();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override { m_SkillConfigData = nullptr; }
    Task<> Fetch();
    void TogglePlanList();
    void HidePlanList();
    /// The label of the plan shown.
    void RefreshSelectTypeText();
    Task<> ChoosePlan(int plan);
    void RegisterGuides();
    void RegisterFirstSlotGuide();

    CellList<SkillSettingItem> slots_{this, "Win/skillSettingList", "SkillSettingItem"};
    PlunderSkillConfigData* m_SkillConfigData = nullptr;
    int m_CurSelectPlanIndex = 0;
};

/// A window that edits or shows one slot, its first argument; it draws the slot on every show.
class LoadoutSlotWindow : public UIWindowBase {
public:
    virtual void RefreshPanel() = 0;

protected:
    void OnInit(const Args& args) override;
    void OnShow() override { RefreshPanel(); }
    /// Opened again while shown, the window may have been given another slot: it shows the one it now edits.
    void OnRefresh() override { RefreshPanel(); }
    void OnDestroy() override { m_SettingSingleData.reset(); }

    SkillSlotPtr m_SettingSingleData;
};

/// What one slot's cards add to its base skill.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SkillEffectPreview : public LoadoutSlotWindow {
public:
    void RefreshPanel() override;

private:
    void OnLoadComplete() override;

    CellList<SkillEffectTipItem> lines_{this, "Win/skillEffectList", "SkillEffectTipItem"};
};

/// Chooses or removes the base skill of one slot. The choice is the window's until the server has stored it.
class PlunderSkillBaseConfigView : public LoadoutSlotWindow {
public:
    void RefreshPanel() override;
    /// Another slot of the edited slot's plan holds the base skill.
    bool HeldElsewhere(int baseSkillId) const;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnDestroy() override;
    void OnClickItem(int baseSkillId);
    void OnDelete();
    void OnSure();

    CellList<PlunderSkillUIItem> skills_{this, "Win/baseSkillList", "PlunderSkillUIItem"};
    std::vector<int> skillBaseIdList;
    int m_OriginSelectSkillId = 0;
    int m_CurSelectSkillId = 0;
};

/// Adds cards to and removes them from one slot; stores the slot on every close, and on a re-open for another slot.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class PlunderSkillCardConfigView : public LoadoutSlotWindow {
public:
    void RefreshPanel() override;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnAdd(SkillCardPtr card);
    void OnRemove(int cardId);
    void StoreAndClose();
    Task<> OpenFactory();
    void RegisterCardGuides();

    CellList<PlunderSkillCardItem> positions_{this, "Win/skillSettingCardList", "PlunderSkillCardItem"};
    CellList<SkillPreparationCardItem> cards_{this, "Win/skillBuffList", "SkillPreparationCardItem"};
};

}  // namespace wk
