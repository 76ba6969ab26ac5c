#pragma once

#include <optional>

#include "base/defence/defence_cells.h"
#include "engine/task/task.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"

// The barracks' windows: the building, its kinds by category, and one kind's level-up.

namespace wk {

/// The barracks as a building: what its levels have cut, what the next brings, and its upgrade.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ZombiesBrracksMainView : public UIWindowBase {
public:
    void RefreshPanel();
    void RefreshCost();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> FetchAndRefresh();
    void RefreshNextLevel();
    void OnDetailBtn();
    int LevelInView() const;

    // The monster cell on the zombieCategorizeItem node.
    Child<ZombieCategorizeItem> categorizeItem{
        this, "content/bottom/nextLevelContent/zombiesRewardContent/ZombieCategorizeItem"};
    // levelBtn, accelerateBtn, tickTip, lockContent (lockTip, gotoBtn) and the cost slots priceContent1 (costImg1,
    // costNum1) and priceContent2 (costImg2, costNum2); it keeps the countdown's lvTimerId and endTime and the first
    // cost's costID and costNum.
    DefenceUpgradeBlock block{*this, "content/bottom/levelUpContent", "timeContent/tickTip/img/levelUpEndTime"};
};

/// The kinds of one category, and the chosen kind's figures and traits.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ZombiesCategorizeView : public UIWindowBase {
public:
    void RefreshPanel();
    Task<> RefreshItemTimeOver(int type);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void InitCompAndRegist();
    Task<> FetchAndShow();
    void OnGetCategorizeItemByIndex(ZombieCategorizeItem& cell, const ZombieTestSubjectPtr& row);
    static void OnGetEntryItemByIndex(ZombieEntryItem& cell, const TestSubjectEntyData& entry);
    void OnClickSoldierBtn();
    void OnClickEliteBtn();
    void OnClickLeaderBtn();
    void OnClickZombieItem(int monsterId, const ZombieTestSubjectPtr& kind);
    void onClickLevelBtn();
    void SelectCategory(ZombieTestSubjectType type);
    void SetSelectId();
    void RefreshBtnSelectBg();
    void JumpToRefreshBtn();

    CellList<ZombieCategorizeItem> grid{this, "content/bottom/zombiesList", "ZombieCategorizeItem"};
    // The trait list stands in the upper half itself: the template has no entryContent box around it.
    CellList<ZombieEntryItem> traits{this, "content/top/entryList", "ZombieEntryItem"};
    int curSeletedSubjectId = 0;
    ZombieTestSubjectType curSelectSubjectType = ZombieTestSubjectType::Soldier;
    Child<MonsterItem> monsterItemView{this, "content/top/MonsterItem"};
    bool isSetDefault = true;
    // The first show's read has come, whatever its result, and the level button is the kind's own.
    bool kindsRead = false;
};

/// One kind now and at its next level, the trait that level opens, and the level-up.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class ZombiesDetailView : public UIWindowBase {
public:
    Task<> RefreshPanel(bool needRequest);
    void RefreshCost();
    void OnLevelUp();
    void OnAccelerate();
    Task<> OnAccelerateCallback(bool ok);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void ShowFigure(const char* block, int now, int next);

    Child<MonsterItem> monsterItemView{this, "content/MonsterItem"};
    ZombieTestSubjectPtr subjectData;
    int64_t endTime = 0;
    int lvTimerId = 0;
    std::optional<PropData> firstCost;  // the first cost's costID and costNum
};

}  // namespace wk
