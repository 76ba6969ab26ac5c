#pragma once

#include <vector>

#include "activities/boardgame/maze_activity_main_view.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "proto/ranking/ctl_leaderboard.pb.h"

namespace wk {

/// The maze's leaderboard: a podium, the places after it and the player's own row, read by the activity's rank id so
/// that other activities' boards never mix in. It is asked for once, when the tab is first shown.
class MazeRankPanel : public MazeActivityBasePanel {
protected:
    void OnInit() override;
    void onShow() override;
    void OnDestroy() override;

private:
    MazeRankPanelData* RankData() const { return dynamic_cast<MazeRankPanelData*>(panelData); }
    void OnReqRankInfoSucc(md::LB_TYPE type);
    void RefreshPanel();
    void RefreshRankList(const std::vector<LeaderBoardItemData>& rows);
    void RefreshMyRankItem(const LeaderBoardItemData* mine);
    void RefreshTop3RankItem(const std::vector<LeaderBoardItemData>& podium);
    void OnBtnShowRewardClick();

    std::vector<Ref<TopRankItem>> topItemViewList;
    Ref<LeaderBoardItem> mineItemView;
    CellList<LeaderBoardItem> rankScroll{this, "LeaderBoardBasePanel/rankListContent/rankScroll"};
    bool requested_ = false;
};

}  // namespace wk
