#pragma once

#include "base/skill_cards/skill_card_cells.h"
#include "base/skill_cards/skill_preparation_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

// The skill-card factory: its window over a production and a building panel, and the order window.

namespace wk {

/// The factory's window: one content panel at a time, and below the production panel the base-skill tabs.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SkillPreparationMainView : public UIWindowBase {
public:
    void RefreshPanel();
    void RefreshBuildingTitle();
    void RefreshChangeBtnLabel();
    void RefreshSubPanel();
    void RefreshRankScrollActive();
    void ChangePanel();
    void SetClickAction(int baseSkillId);
    void RefreshListView();
    void OnClickSelectTypeBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    CellList<SkillPreparationNavigationItem> tabs_{this, "Win/bottomBg/rankScroll", "skillPreparationNavigationItem"};
    PanelModel curPanelMode = PanelModel::SkillPreparationBuildingPanel;
};

/// The cards of the selected tab, the queue, and its clearing and quick finish.
class SkillPreparationProducePanel : public UIPanel {
public:
    Task<> Fill();
    void RefreshAllList();
    void RefreshLineAndNumList();
    void RefreshNum();
    void RefreshCardsList();
    void RefreshLinesList();
    void OnClickCard(SkillCardPtr card);
    void OnClearLine();
    void OnCompleted();
    void OnPrice(md::Reward price);
    void SetGuideNode();
    void RegisterCardGuides();

private:
    void OnLoadComplete() override;
    void OnShow() override;

    /// Set up by its first Show (isInitCardRank).
    CellList<SkillPreparationCardItem> cards_{this, "cardRankScroll", "SkillPreparationCardItem"};
    CellList<SkillPreparationLineItem> lines_{this, "lineRankScroll", "skillPreparationLineItem"};
    SkillPreparationData* _data = nullptr;
    /// Whether the queue list has had its first fill, which stays at the head.
    bool isInitLineRank = false;
};

/// The cards in store: registered with the others, though no control of the factory opens it.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SkillPreparationInventoryPanel : public UIPanel {
private:
    void OnShow() override { Fill(); }
    Task<> Fill();

    CellList<SkillPreparationCardItem> cards_{this, "cardRankScroll", "SkillPreparationCardItem"};
};

/// The factory's level, its capacities now and after the upgrade, and the upgrade itself.
class SkillPreparationBuildingPanel : public UIPanel {
public:
    Task<> Fetch();
    void RefreshPanel();
    void LevelUpCallBack(int position);
    void OnErrorMaxBuildQueue();
    void RefreshBuildingImg();
    void RefreshCurLevelInfo();
    void RefreshNextLevelInfo();
    void RefreshLevelInfo(int level, const std::string& box, const std::string& produce, const std::string& store,
                          const char* produceFormat);
    void RefreshLevelUpEndTime();
    void SetActTimeText();
    void RefreshLevelUpCostTime();
    void RefreshAccelarateStatu();
    void RefreshCost();
    void RefreshLevelUpCost(const std::vector<PropData>& costs);
    void RefreshLockState();
    void RefreshMaxLevelState();
    /// The cost slots change size with their texts.
    void RefreshCompLayout();
    void OnClickLevelBtn();
    void OnClickAccelerateBtn();
    void OnGotoBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    SkillPreparationData* skillPreparationData = nullptr;
    int64_t endTime = 0;
    int lvTimerId = 0;
    int posId = 0;
    int costID = 0;
    int costNum = 0;
};

/// How many copies of a card to put into the queue.
class SkillPreparationCardQuickSelectView : public UIWindowBase {
public:
    /// The most copies that the free production capacity takes.
    static int GetMaxProductNum(const SkillPreparationCardItemData* card, int remainCap);
    /// The count that a step or a typed number leads to: never below 0 nor above the most.
    static int Bounded(int count, int most);

    void OnChangeSelectNum(int step);
    void OnClickAddMaxBtn();
    void OnEditProductNum(const std::string& text);
    void RefreshProductNum();
    void OnClickSureBtn();
    int MaxNum() const;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    int m_CurSelectNum = 1;
    SkillCardPtr cardData;
};

}  // namespace wk
