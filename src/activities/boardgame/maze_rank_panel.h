#pragma once

#include "activities/boardgame/maze_activity_main_view.h"
#include "modes/leaderboard/activity_board_page.h"

namespace wk {

/// The maze's leaderboard: a podium, the places after it and the player's own row, read by the activity's rank id so
/// that other activities' boards never mix in. It is asked for once, when the tab is first shown.
class MazeRankPanel : public MazeActivityBasePanel {
public:
    void HandleAdapterSafeAreaTop();
    void InitAndRegistComp();
    void OnBtnShowRewardClick();
    void OnClickInfoBtn();

protected:
    void OnInit() override;
    void onShow() override;
    void OnDestroy() override;

private:
    /// The panel data as the maze's rankData, null when it is not.
    MazeRankPanelData* RankData() const { return dynamic_cast<MazeRankPanelData*>(panelData); }

    /// The board (its rankInfo): podium (topItemGoList, topItemViewList; topRankItem1, topRankItem2, topRankItem3 over
    /// topBg), places (rankScroll, noDataTip), own row (mineContent, mineItem, mineItemView), titlleText, btnInfo,
    /// btnShowReward and the hidden regionalBox, drawn from getTop3Data, getLeftListData and getMineData.
    Child<ActivityBoardPage> board_{this, "LeaderBoardBasePanel"};
    bool requested_ = false;
};

}  // namespace wk
