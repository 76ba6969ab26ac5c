#pragma once

#include "activities/boardgame/monopoly_manager.h"
#include "activities/framework/activity_rank_view.h"
#include "activities/framework/activity_shop_task_view.h"
#include "activities/framework/fishing_exchange_view.h"
#include "activities/framework/maze_rank_reward_view.h"
#include "config/enums/item_type.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One part of the board game, its tasks or its purchase shop (351).
class MonopolyShopView : public ActivityShopTaskView {
public:
    MonopolyShopView();
};

/// A score milestone: its rewards, its progress within its own step, and the mark of the current or reached one.
/// The row finds its nodes as it fills them, so it keeps no root node, resComp, propContent or propItem of its own.
class MonopolyScoreItemView : public ListItem {
public:
    /// The milestone before it, whose score the step starts from; null for the first and for loop tasks.
    void SetItemLastData(const TaskPtr& last) { taskLastData = last; }
    void SetItemData(const TaskPtr& task, int index);

private:
    TaskPtr taskData;
    TaskPtr taskLastData;
};

/// The score milestones of the board game (350), and its first loop task; the board's score strip claims them. The
/// argument is the milestone part's activity id.
class MonopolyScoreView : public UIWindowBase {
public:
    int CurTaskIndex() const { return curTaskIndex; }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshPanel();
    void SplitTask();
    void RefreshTaskList();
    void RefreshLoopTask();
    void checkTask();
    void OnGetTaskItemByIndex(MonopolyScoreItemView& row, int index);
    void OnGetTaskLoopItemByIndex(MonopolyScoreItemView& row, int index);

    int curActId = 0;
    Tasks taskArr;
    Tasks taskLoopArr;
    int curTaskIndex = 0;
    TaskPtr curTaskData;
    int64_t curTaskId = 0;
    CellList<MonopolyScoreItemView> listScroll{this, "bg/listScroll"};
    CellList<MonopolyScoreItemView> listScroll_loop{this, "bg/listScroll_loop"};
};

/// The board game's exchange cells are the fishing exchange's: a row of three goods or a heading, and one good, with
/// their Init, SetItemData (the row's SetData) and SetUnlocked.
using MonopolyExchangeThreeItem = FishingExchangeThreeItem;
using MonopolyExchangeOneItem = FishingExchangeOneItem;

/// The exchange for jettons (352): the fishing exchange's tabs and rows over the board game's exchange part, its
/// goods unlocked by the board's total score.
class MonopolyExchangeView : public FishingExchangeView {
public:
    using ExchangeData = FishingExchangeData;
    using ItemType = ScoreExchangeRow::ItemType;

private:
    int NowScore() const override;
    /// Its coinShowArry: the jettons alone.
    std::vector<int> Coins() const override { return {ToInt(EItemType::MonopolyJetton)}; }
    /// The score is an item the player holds: nothing to ask for.
    void RequestScore() const override {}
    std::string RestTimeText() const override;
    ExchangeShopType StartTab() const override { return FirstFilledTab(); }
    bool ShowsTabButtons() const override { return HasBothTabs(); }
    bool RedrawsFromTheTop() const override { return true; }
};

/// The board game's score board (355): one tab, the total score, over the first of its rank ids; it previews the
/// board game's rank rewards.
class MonopolyScoreRankView : public ActivityRankView {
    void OnLoadComplete() override;
    void OnShow() override;
    std::vector<ActivityRankTab> tabNameData() const override;
    std::vector<int> RankIds() const override;
    void RequestRanks() const override;
    std::pair<int, int> RulesTexts() const override { return {2035, 55001}; }
    bool ShowsRewardPreview(int tab) const override { return tab == 0; }
    bool ShowsSingleTab() const override { return true; }
    void OnClickRewardPreviewBtn() override;
};

/// A band of the board game's rank rewards: the prize table's row.
using MonopolyRankRewardItem = MazeRankRewardItem;

/// The board game's prize bands (356): the prize table with a template of its own.
class MonopolyRankRewardView : public MazeRankRewardView {};

}  // namespace wk
