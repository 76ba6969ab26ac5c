#include "activities/boardgame/maze_rank_panel.h"

#include "activities/boardgame/maze_activity_manager.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kInfoText = 2007;
constexpr char kBoard[] = "LeaderBoardBasePanel";

LeaderBoardPanelBaseData& Board() { return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY); }

}  // namespace

void MazeRankPanel::OnInit() {
    FitBelowSafeArea(*this, "", std::string(kBoard) + "/topBg");
    BindClick("LeaderBoardBasePanel/titleContent/btnInfo", [this] { ShowInfo(kInfoText); });
    BindClick("LeaderBoardBasePanel/rankListContent/btnShowReward", &MazeRankPanel::OnBtnShowRewardClick);
    SetActive("LeaderBoardBasePanel/rankListContent/btnShowReward", true);
    SetText("LeaderBoardBasePanel/rankListContent/btnShowReward/Text", "排名奖励");
    for (const char* place : {"TopRankItem1", "TopRankItem2", "TopRankItem3"}) {
        const Ref<Node> node = Get(std::string(kBoard) + "/topRankContent/" + place);
        node->SetActive(true);
        topItemViewList.push_back(GetWidget<TopRankItem>(node));
    }
    SetActive("LeaderBoardBasePanel/regionalBox", false);
    Listen(kGetLeaderBoardDataSuccess, &MazeRankPanel::OnReqRankInfoSucc);
}

/// Showing the tab again does not ask again; every later arrival of the board redraws it.
void MazeRankPanel::onShow() {
    SetText("LeaderBoardBasePanel/titleContent/titlleText", panelData ? panelData->GetPanelName() : "");
    if (std::exchange(requested_, true)) return;
    Board().clearDicData();
    MazeActivityManager::Instance().ReqMazeRankInfo();
}

void MazeRankPanel::OnDestroy() {
    topItemViewList.clear();
    if (requested_) Board().clearDicData();
}

void MazeRankPanel::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type == md::LB_TYPE_RANK_ACTIVITY) RefreshPanel();
}

void MazeRankPanel::RefreshPanel() {
    const MazeRankPanelData* rank = RankData();
    if (!rank) return;
    const LeaderBoardPanelBaseData& board = Board();
    RefreshRankList(board.getLeftListData(rank->ActId()));
    RefreshMyRankItem(board.getMineData(rank->ActId()));
    RefreshTop3RankItem(board.getTop3Data(rank->ActId()));
}

void MazeRankPanel::RefreshRankList(const std::vector<LeaderBoardItemData>& rows) {
    SetActive("LeaderBoardBasePanel/rankListContent/noDataTip", rows.empty());
    const int rankId = RankData()->ActId();
    rankScroll.Show(rows, [rankId](LeaderBoardItem& cell, const LeaderBoardItemData& row) {
        cell.SetItemData(&row, cell.Index(), rankId);
    });
    rankScroll.ScrollTo(0);
}

void MazeRankPanel::RefreshMyRankItem(const LeaderBoardItemData* mine) {
    if (!mineItemView)
        mineItemView = GetWidget<LeaderBoardItem>("LeaderBoardBasePanel/rankListContent/mineContent/mineItem");
    // A player outside the board has an entry of place 0, drawn as the place beyond the list.
    SetActive("LeaderBoardBasePanel/rankListContent/mineContent", mine != nullptr);
    if (mine) mineItemView->SetItemData(mine, -1, RankData()->ActId());
}

void MazeRankPanel::RefreshTop3RankItem(const std::vector<LeaderBoardItemData>& podium) {
    if (podium.size() != topItemViewList.size()) return;
    for (size_t place = 0; place < podium.size(); ++place) topItemViewList[place]->updateData(podium[place]);
}

/// The prize table of an activity without bands opens empty.
void MazeRankPanel::OnBtnShowRewardClick() {
    MazeRankPanelData* rank = RankData();
    if (!rank) return;
    const auto& bands = rank->GetAllRankRewardDatas();
    UIManager::OpenWindow(WindowModel::MazeRankRewardView, {bands.value_or(std::vector<MazeRankRewardData>{})});
}

}  // namespace wk
