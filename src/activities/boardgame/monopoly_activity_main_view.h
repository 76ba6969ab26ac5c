#pragma once

#include "activities/boardgame/monopoly_manager.h"
#include "modes/leaderboard/leader_board_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A place of the board game's score board: the podium rows and the player's own row.
class MonopolyRankHeadItem : public ListItem {
public:
    void SetItemData(const LeaderBoardItemData& row, int index);
    /// The own row: "未上榜" or "第{0}名", never the medal.
    void UpdateSelfRank(int rank);
};

/// The board game's window (349): the board panel, the time left, the top three and the player's place, and the ways
/// to its tasks, shops and ranks, which wait while a turn plays. It closes itself when the play ends.
class MonopolyActivityMainView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void RefreshPanel();
    void RefreshRankList();
    void updateSelfRankHeadItem();
    void RefreshRemainTimeText();
    void TimeToDo();
    void RefreshAutoCloseTimer();
    void AutoCloseToDo();
    /// Runs the action unless a turn plays, when it only says so.
    void WhenIdle(void (MonopolyActivityMainView::*action)());
    void OnReqRankInfoSucc(md::LB_TYPE type);
    void OnTaskClick();
    void OnShopClick();
    void OnChangeShopClick();
    void OnClickRank();

    std::vector<LeaderBoardItemData> dataList;
    MonoPolyEnum::MonopolyGameState gameState = MonoPolyEnum::MonopolyGameState::Idle;
    int timerId = 0;
    int autoCloseTimerId = 0;
    CellList<MonopolyRankHeadItem> listScroll{this, "listScroll"};
};

}  // namespace wk
