#pragma once

#include <array>

#include "activities/boardgame/maze_rank_reward_view.h"
#include "activities/boardgame/monopoly_manager.h"
#include "activities/framework/act_task_item.h"
#include "activities/framework/activity_rank_view.h"
#include "activities/framework/activity_shop_task_view.h"
#include "activities/framework/score_exchange_rows.h"
#include "config/enums/item_type.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// What the board game's list windows share: the close buttons, the shop panel closing them, the activity's
/// currencies on the coin bar, and a redraw whenever the parts, tasks or goods change.
class MonopolyListView : public UIWindowBase {
protected:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    virtual void Refresh() = 0;
};

/// One part of the board game, its tasks or its purchase shop (351).
class MonopolyShopView : public ActivityShopTaskView {
public:
    MonopolyShopView();
};

/// A score milestone: its rewards, its progress within its own step, and the mark of the current or reached one.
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

/// One goods cell of the exchange: the activity goods face, its limit, and a lock while the score is short.
class MonopolyExchangeOneItem : public ActTaskItem {
public:
    /// A locked goods shows its lock in place of its price.
    void SetUnlocked(bool unlocked) {
        SetActive("rectNotUnlock", !unlocked);
        if (!unlocked) SetActive("rectShop", false);
    }
};

/// A row of the exchange: a heading of the score that unlocks what follows, or up to three goods.
using ExchangeData = ScoreExchangeRow;

class MonopolyExchangeThreeItem : public ListItem {
public:
    void SetItemData(const ExchangeData& row);

private:
    void OnInit() override;

    std::vector<Ref<MonopolyExchangeOneItem>> items;
};

/// The exchange for jettons (352): Normal and Special tabs of the page's goods, three to a row, the open goods first,
/// then those that a higher score unlocks under a heading for each threshold.
class MonopolyExchangeView : public MonopolyListView {
public:
    /// The rows of a tab's goods for a score: open goods by `SortId`, then locked ones by threshold.
    static std::vector<ExchangeData> BuildRows(const std::vector<md::ShopGoods>& goods, int score) {
        return BuildScoreExchangeRows(goods, score);
    }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void Refresh() override;
    void SetBtnSelectState(const std::string& button, bool selected);
    void RefreshListView();
    void UpdateMyDatas();
    std::vector<md::ShopGoods> TabGoods(const std::string& tab) const;

    /// The items shown in the coin slot: the jettons that the exchange is paid with.
    static constexpr std::array coinShowArry{static_cast<int>(EItemType::MonopolyJetton)};
    int curActId = 0;
    std::string curSelectShopTab = "Normal";
    std::vector<ExchangeData> goodsDatas;
    CellList<MonopolyExchangeThreeItem> rows_{this, "content/exchangeScroll"};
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

/// The board game's prize bands (356): the prize table with a template of its own.
class MonopolyRankRewardView : public MazeRankRewardView {};

}  // namespace wk
