#pragma once

#include <string>
#include <vector>

#include "growth/artifacts/artifact_condition_helper.h"
#include "growth/artifacts/artifact_skill_buff_views.h"
#include "growth/artifacts/artifact_views.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {

/// Up to two costs side by side, the first pair of a list and the second.
class ArtifactUnlockCostComp : public UIResBase {
public:
    void RefreshCost(const Costs& costs);
    /// Each item is shown exactly when its id names one.
    void RefreshCost(int id1, int count1, int id2, int count2);

private:
    void OnInit() override;

    Child<CostItem> costItem1_{this, "costItem1"};
    Child<CostItem> costItem2_{this, "costItem2"};
};

/// One artifact and what can be done with it: activate, level up, transform, star up. Argument: its id.
class ArtifactUnlockView : public UIWindowBase {
public:
    enum class EMenuTag { NotUnlock, Unlocked, ToUnlockStar, LvUpStar };

    /// One row of the attribute list; `next` is empty on two-column rows.
    struct AttrItemData {
        std::string title, now, next;

        static const char* GetLvTitle() { return "等级"; }
        static const char* GetStarTitle() { return "星级"; }
        static const char* GetExtraTitle() { return "额外获得"; }
    };

    /// A row of the attribute list, which flashes when its value moves.
    class AttrItem : public ListItem {
    public:
        /// The title, now and next texts always come as a row's record, so the three-text form is this one.
        void SetTexts(const AttrItemData& data);
        void PlayEffect() const;
        void StopEffect() const;
    };

    void AutoSelectTag();
    void RefreshSkillBuffUI();
    void OnSkillBuffSlotClick(int slot);
    void CloseSkillBuffSelectComp();
    void RefreshAllUI();
    void RefreshNowUI();
    void RefreshLRBtns();
    void RefreshCosts();
    void RefreshResDots();
    /// The row titles of the artifact's level bonuses; none without its row.
    std::vector<std::string> GetArtifactAttrTitleList() const;
    int GetArtifactExtraAttrCount(int star) const;

    void OnItemChange(int id, int num);
    void OnArtifactItemDataChange(int id, EDataChangeReason reason);
    void OnNeedRefreshQuickLvUpCosts(int id);
    void ShowSuccessTip(EDataChangeReason reason);
    /// Flashes every row, or only the rows whose value moves at the next step.
    void PlayAttrChangeEffect(bool all);
    void OnBtnUnlockClick();
    void OnBtnLvUpClick();
    void OnBtnLvUpQuickSClick();
    void OnBtnLvUpQuickHClick();
    void OnBtnToUnlockLvUpStarClick();
    void OnBtnToLvUpStarClick();
    void OnBtnUnlockLvUpStarClick();
    void OnBtnLvUpStarClick();
    void OnBtnLeftClick();
    void OnBtnRightClick();
    void OnBtnCloseClick();
    void OnBtnDetailClick() const;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    /// Opens the lobby's title bar over the window, turns its currencies to the artifacts', then listens.
    Task<> ShowTitleBar();
    void OnShow() override;
    void OnUpdate() override;
    void RefreshVisibility();
    void RefreshLimitTips();
    std::vector<AttrItemData> BuildAttrList() const;
    std::string ValueOf(const ArtifactConditionParam& param) const;
    void Send(const Costs& costs, std::function<void()> request) const;
    void LevelUp(int levels);
    void GoToPage(EMenuTag page);
    void Browse(int step);

    EMenuTag menuTag = EMenuTag::NotUnlock;
    int artifactId = 0;
    ArtifactItemData* artifactData = nullptr;
    std::vector<ArtifactItemData*> nowList;
    int showQuickLvTimeId = 0;
    int successTipTimeId = 0;
    int lastShowBuffSelectRootSlotIndex = 0;

    Child<ArtifactSingleBaseItem> artifactSingleBaseItem_{this, "Win/rectItemRoot/ArtifactSingleBaseItem"};
    Child<ArtifactStarsComp> unlockedStarsComp_{this, "Win/rectStateRoot/rectUnlocked/rectUnlockedStarsRoot"};
    Child<ArtifactLvUpStarComp> lvUpStarComp_{this, "Win/rectStateRoot/rectLvUpStarsRoot"};
    CellList<ArtifactSkillBuffItem> skillBuffItems_{this, "Win/rectStateRoot/rectLvUpStar/rectSkillBuffRoot",
                                                    "ArtifactSkillBuffItem"};
    Child<ArtifactSkillBuffSelectComp> selectBuffComp_{this, "Win/rectSkillBuffSelectRoot"};
    CellList<AttrItem> attrItems_{this, "Win/rectAttrsRoot", "rectAttrsItem"};
    std::vector<AttrItemData> attrList_;
    Child<PropItemBar> propItemBars_[4] = {{this, "Win/rectCoinsHor/itemBar1"},
                                           {this, "Win/rectCoinsHor/itemBar2"},
                                           {this, "Win/rectCoinsHor/itemBar3"},
                                           {this, "Win/rectCoinsHor/itemBar4"}};
    Child<ArtifactUnlockCostComp> notUnlockCostComp_{this, "Win/rectBtnsNotUnlock/rectUnlockCostRoot"};
    Child<ArtifactUnlockCostComp> unlockedCostComp_{this, "Win/rectBtnsUnlocked/rectLvUpCostRoot"};
    Child<ArtifactUnlockCostComp> unlockLvUpStarCostComp_{this, "Win/rectBtnsToUnlockStar/rectUnlockLvUpStarCostRoot"};
    Child<ArtifactUnlockCostComp> lvUpStarCostComp_{this, "Win/rectBtnsToLvUpStar/rectLvUpStarCostRoot"};
    Child<ArtifactUnlockCostComp> lvUpQuickSCostComp_{this, "Win/rectBtnsLvUpQuick/btnLvUpQuickS/rectLvUpCostRoot"};
    Child<ArtifactUnlockCostComp> lvUpQuickHCostComp_{this, "Win/rectBtnsLvUpQuick/btnLvUpQuickH/rectLvUpCostRoot"};
};

}  // namespace wk
