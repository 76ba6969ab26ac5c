#include "modes/leaderboard/activity_board_page.h"

#include "modes/leaderboard/leader_board_manager.h"

namespace wk {
namespace {

/// The shared board template keeps the rank rewards' button under the list, where the tiered lobby boards use it too.
constexpr char kRewardsButton[] = "rankListContent/btnShowReward";

const LeaderBoardPanelBaseData& Board() {
    return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY);
}

}  // namespace

void ActivityBoardPage::OnInit() {
    InitTopItems();
    SetActive("regionalBox", false);
    Listen(kGetLeaderBoardDataSuccess, &ActivityBoardPage::OnReqRankInfoSucc);
}

void ActivityBoardPage::InitTopItems() {
    for (const char* place : {"TopRankItem1", "TopRankItem2", "TopRankItem3"}) {
        topItemViewList.push_back(InitItemView(Get(std::string("topRankContent/") + place)));
    }
}

Ref<TopRankItem> ActivityBoardPage::InitItemView(const Ref<Node>& node) {
    node->SetActive(true);
    return GetWidget<TopRankItem>(node);
}

void ActivityBoardPage::Show(int rankId) {
    Watch(rankId, true);
    RefreshPanel();
}

void ActivityBoardPage::SetTitle(std::string title) const { SetText("titleContent/titlleText", std::move(title)); }

void ActivityBoardPage::OnInfo(Action onInfo) { BindClick("titleContent/btnInfo", std::move(onInfo)); }

void ActivityBoardPage::OnShowRewards(Action onShow) {
    SetActive(kRewardsButton, true);
    // The shared template names the button for the lobby board's tier rewards; an activity's table is of rank rewards.
    SetText(std::string(kRewardsButton) + "/Text", "排名奖励");
    BindClick(kRewardsButton, std::move(onShow));
}

void ActivityBoardPage::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type != md::LB_TYPE_RANK_ACTIVITY || !watching_) return;
    hasRankInfo_ = true;
    RefreshPanel();
}

// The list, own row and podium take the board rather than its rows: each reads the rows of the watched rank id.
void ActivityBoardPage::RefreshPanel() {
    const LeaderBoardPanelBaseData& board = Board();
    RefreshRankList(board);
    RefreshMyRankItem(board);
    RefreshTop3RankItem(board);
}

/// The list and the podium show the board's own values; only the own row reads the activity's score while the
/// board's is still 0.
void ActivityBoardPage::RefreshRankList(const LeaderBoardPanelBaseData& board) {
    const auto rows = board.getLeftListData(rankId_);
    SetActive("rankListContent/noDataTip", rows.empty());
    // The places below the podium, one cell a row (its OnGetItemByIndex).
    rankScroll.Show(
        rows, [](LeaderBoardItem& cell, const LeaderBoardItemData& row) { cell.SetItemData(&row, cell.Index(), 0); });
    if (fromTop_) rankScroll.ScrollTo(0);
}

/// A player outside the board has an own row of place 0, drawn as the place beyond the list. The row takes the board's
/// rank id, which the boards that show the activity's own score need; every other board's row reads it as it would 0.
void ActivityBoardPage::RefreshMyRankItem(const LeaderBoardPanelBaseData& board) {
    const LeaderBoardItemData* mine = board.getMineData(rankId_);
    SetActive("rankListContent/mineContent", mine != nullptr);
    if (mine) mineItemView->SetItemData(mine, -1, rankId_);
}

void ActivityBoardPage::RefreshTop3RankItem(const LeaderBoardPanelBaseData& board) {
    const auto podium = board.getTop3Data(rankId_);
    if (podium.size() != topItemViewList.size()) return;
    for (std::size_t place = 0; place < podium.size(); ++place) topItemViewList[place]->updateData(podium[place]);
}

}  // namespace wk
