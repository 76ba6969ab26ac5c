#pragma once

#include "activities/boardgame/maze_rank_reward_view.h"
#include "activities/boardgame/monopoly_manager.h"
#include "activities/framework/act_task_item.h"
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
    virtual void Refresh() = 0;
    /// Claims a task and redraws once the store has the new state.
    static Task<> Claim(TaskPtr task);

    CellList<ActTaskItem> taskListView{this, "content/taskScrollView"};
};

/// The board game's tasks or its shop (351); the argument is the part's kind (2 the tasks, 4 the shop).
class MonopolyShopView : public MonopolyListView {
    void OnInit(const Args& args) override;
    void Refresh() override;

    ActivityEnum::ISpecialActivityType kind = ActivityEnum::NormalTask;
};

/// The score milestones of the board game (350): each claimed once its score is reached, one at a time.
class MonopolyScoreView : public MonopolyListView {
    void Refresh() override;
};

/// The exchange for jettons (352): the normal goods, and the special ones that a higher score unlocks.
class MonopolyExchangeView : public MonopolyListView {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void Refresh() override;

    int activityId = 0;
    std::string tab = "Normal";
};

/// The board game's score board (355): podium, places and the player's own, read by its first rank id.
class MonopolyScoreRankView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void Refresh(md::LB_TYPE type);

    std::vector<Ref<TopRankItem>> podium;
    CellList<LeaderBoardItem> rankScroll{this, "content/LeaderBoardBasePanel/rankListContent/rankScroll"};
};

/// The board game's prize bands (356): the prize table with a template of its own.
class MonopolyRankRewardView : public MazeRankRewardView {};

}  // namespace wk
