#include "activities/boardgame/maze_rank_panel.h"

#include "activities/boardgame/maze_activity_manager.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kInfoText = 2007;

LeaderBoardPanelBaseData& Board() { return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY); }

}  // namespace

void MazeRankPanel::OnInit() {
    HandleAdapterSafeAreaTop();
    InitAndRegistComp();
}

void MazeRankPanel::HandleAdapterSafeAreaTop() { FitBelowSafeArea(*this, "", "LeaderBoardBasePanel/topBg"); }

void MazeRankPanel::InitAndRegistComp() {
    board_->OnInfo(Own(&MazeRankPanel::OnClickInfoBtn));
    board_->OnShowRewards(Own(&MazeRankPanel::OnBtnShowRewardClick));
}

/// Showing the tab again does not ask again; every later arrival of the board redraws it.
void MazeRankPanel::onShow() {
    // The tab's name is the title (its RefreshTitleText, in the page's title row) from the first show on, rather than
    // the template's until the board arrives.
    board_->SetTitle(panelData ? panelData->GetPanelName() : "");  // as for the task tab
    // Asked for at the first show rather than at set-up: the tab's data, which names the board to watch, is given to
    // the panel after it is made, and the first show follows at once.
    if (!std::exchange(requested_, true)) {
        // The board type is shared with other activities: their rows must not show as the maze's until it arrives.
        Board().clearDicData();
        MazeActivityManager::Instance().ReqMazeRankInfo();
    }
    // The request names the activity whose rows the board is read by. Its own row then carries that id where a bare
    // row would carry 0; the maze keeps no score of its own, so the row shows the server's all the same.
    // A panel given other data than the rank tab's has no activity to watch.
    if (const MazeRankPanelData* rank = RankData()) board_->Watch(rank->ActId(), true);
}

/// The board's rows are cleared only once it has brought some (its rankInfo). The page reads them by rank id, so it is
/// those rows that go (clearDicData), where a board read whole would drop its rows and own entry (clearData).
/// The own row (mineItemView), the podium's widgets and the board's listener are the page's, and end with the panel.
void MazeRankPanel::OnDestroy() {
    if (board_->HasRankInfo()) Board().clearDicData();
}

void MazeRankPanel::OnClickInfoBtn() { ShowInfo(kInfoText); }

/// The prize table of an activity without bands opens empty.
void MazeRankPanel::OnBtnShowRewardClick() {
    MazeRankPanelData* rank = RankData();
    if (!rank) return;  // likewise
    const auto& bands = rank->GetAllRankRewardDatas();
    UIManager::OpenWindow(WindowModel::MazeRankRewardView, {bands.value_or(std::vector<MazeRankRewardData>{})});
}

}  // namespace wk
