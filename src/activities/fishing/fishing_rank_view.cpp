#include "activities/fishing/fishing_rank_view.h"

#include "activities/fishing/fishing_activity_manager.h"
#include "activities/framework/maze_rank_reward_data.h"
#include "config/tables/fishing_ranking.h"
#include "core/text/language_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kRankId = FishingActivityManager::kRankId;
constexpr int kTitle = 2020, kInfoTitle = 2009, kInfoText = 2021;
constexpr char kBoard[] = "LeaderBoardBasePanel/";

LeaderBoardPanelBaseData& Board() { return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY); }
std::string Path(const char* child) { return kBoard + std::string(child); }

}  // namespace

void FishingRankView::OnLoadComplete() {
    BindClick(Path("titleContent/btnInfo"), &FishingRankView::OnClickInfoBtn);
    BindClick(Path("rankListContent/btnShowReward"), &FishingRankView::OnBtnShowRewardClick);
    SetActive(Path("rankListContent/btnShowReward"), true);
    SetText(Path("rankListContent/btnShowReward/Text"), "排名奖励");
    BindClick("Bot/btnReturn", &FishingRankView::CloseSelf);
    for (const char* place :
         {"topRankContent/TopRankItem1", "topRankContent/TopRankItem2", "topRankContent/TopRankItem3"}) {
        const Ref<Node> node = Get(Path(place));
        node->SetActive(true);
        topItemViewList.push_back(GetWidget<TopRankItem>(node));
    }
    SetText(Path("titleContent/titlleText"), LanguageManager::Instance().GetText(kTitle));
    SetActive(Path("regionalBox"), false);
    Listen(kGetLeaderBoardDataSuccess, &FishingRankView::OnReqRankInfoSucc);
}

void FishingRankView::OnShow() {
    requested_ = true;
    FishingActivityManager::Instance().ReqRankInfo();
}

/// Only this board's rows are emptied: the other activities' stay for their windows.
void FishingRankView::OnDestroy() {
    topItemViewList.clear();
    if (requested_) Board().clearDicData();
}

void FishingRankView::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type == md::LB_TYPE_RANK_ACTIVITY) RefreshPanel();
}

void FishingRankView::RefreshPanel() {
    const LeaderBoardPanelBaseData& board = Board();
    const auto rows = board.getLeftListData(kRankId);
    SetActive(Path("rankListContent/noDataTip"), rows.empty());
    rankScroll.Show(
        rows, [](LeaderBoardItem& cell, const LeaderBoardItemData& row) { cell.SetItemData(&row, cell.Index(), 0); });
    RefreshMyRankItem(board.getMineData(kRankId));
    const auto podium = board.getTop3Data(kRankId);
    if (podium.size() != topItemViewList.size()) return;
    for (size_t place = 0; place < podium.size(); ++place) topItemViewList[place]->updateData(podium[place]);
}

/// The own row shows the total this client knows while the board's is still 0.
void FishingRankView::RefreshMyRankItem(const LeaderBoardItemData* mine) {
    if (!mineItemView) mineItemView = GetWidget<LeaderBoardItem>(Path("rankListContent/mineContent/mineItem"));
    SetActive(Path("rankListContent/mineContent"), mine != nullptr);
    if (mine) mineItemView->SetItemData(mine, -1, kRankId);
}

void FishingRankView::OnBtnShowRewardClick() const {
    const int game = FishingActivityManager::Instance().GetCurrentConstantId();
    std::vector<MazeRankRewardData> bands;
    for (const auto& row : Configs::FishingRanking()) {
        if (row.MiniGameID == game && !row.RankingList.empty()) bands.emplace_back().UpdateInfoWithCfgData(row);
    }
    UIManager::OpenWindow(WindowModel::MazeRankRewardView, {bands});
}

void FishingRankView::OnClickInfoBtn() const {
    ViewHelper::ShowCommonDescPopView(LanguageManager::Instance().GetText(kInfoTitle),
                                      LanguageManager::Instance().GetText(kInfoText));
}

}  // namespace wk
