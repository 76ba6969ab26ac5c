#include "activities/fishing/fishing_rank_view.h"

#include "activities/fishing/fishing_activity_manager.h"
#include "activities/framework/activity_manager.h"
#include "activities/framework/maze_rank_reward_data.h"
#include "config/tables/fishing_ranking.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

LeaderBoardPanelBaseData& Board() { return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY); }
std::string Path(const char* child) { return FishingRankView::kBoard + std::string(child); }

}  // namespace

void FishingRankView::OnLoadComplete() {
    BindClick(Path("titleContent/btnInfo"), &FishingRankView::OnClickInfoBtn);
    BindClick(Path("rankListContent/btnShowReward"), [this] { OnBtnShowRewardClick(); });
    SetActive(Path("rankListContent/btnShowReward"), true);
    SetText(Path("rankListContent/btnShowReward/Text"), "排名奖励");
    BindClick("Bot/btnReturn", &FishingRankView::CloseSelf);
    for (const char* place :
         {"topRankContent/TopRankItem1", "topRankContent/TopRankItem2", "topRankContent/TopRankItem3"}) {
        const Ref<Node> node = Get(Path(place));
        node->SetActive(true);
        topItemViewList.push_back(GetWidget<TopRankItem>(node));
    }
    if (titleTextId > 0) SetText(Path("titleContent/titlleText"), LanguageManager::Instance().GetText(titleTextId));
    SetActive(Path("regionalBox"), false);
    Listen(kGetLeaderBoardDataSuccess, &FishingRankView::OnReqRankInfoSucc);
}

void FishingRankView::OnShow() {
    requested_ = true;
    ReqRanks();
}

int FishingRankView::RankId() const { return FishingActivityManager::kRankId; }

void FishingRankView::ReqRanks() { FishingActivityManager::Instance().ReqRankInfo(); }

/// Only this board's rows are emptied: the other activities' stay for their windows.
void FishingRankView::OnDestroy() {
    topItemViewList.clear();
    if (requested_) Board().clearDicData();
}

void FishingRankView::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type == md::LB_TYPE_RANK_ACTIVITY) RefreshPanel();
}

void FishingRankView::RefreshPanel() {
    const int rankId = RankId();
    const LeaderBoardPanelBaseData& board = Board();
    const auto rows = board.getLeftListData(rankId);
    SetActive(Path("rankListContent/noDataTip"), rows.empty());
    rankScroll.Show(
        rows, [](LeaderBoardItem& cell, const LeaderBoardItemData& row) { cell.SetItemData(&row, cell.Index(), 0); });
    RefreshMyRankItem(board.getMineData(rankId));
    const auto podium = board.getTop3Data(rankId);
    if (podium.size() != topItemViewList.size()) return;
    for (size_t place = 0; place < podium.size(); ++place) topItemViewList[place]->updateData(podium[place]);
}

/// The own row shows the total this client knows while the board's is still 0.
void FishingRankView::RefreshMyRankItem(const LeaderBoardItemData* mine) {
    if (!mineItemView) mineItemView = GetWidget<LeaderBoardItem>(Path("rankListContent/mineContent/mineItem"));
    SetActive(Path("rankListContent/mineContent"), mine != nullptr);
    if (mine) mineItemView->SetItemData(mine, -1, RankId());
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
    ViewHelper::ShowCommonDescPopView(LanguageManager::Instance().GetText(infoTitleTextId),
                                      LanguageManager::Instance().GetText(infoTextId));
}

// --- Tabbed boards ------------------------------------------------------------------------------------------------

void TabbedRankView::OnInit(const Args&) {
    titleTextId = 0;
    infoTitleTextId = setup_.infoTitle;
    infoTextId = setup_.infoText;
    tabNameList.clear();
    for (int i = 0; i < std::ssize(setup_.tabs); ++i) tabNameList.emplace_back(i, setup_.tabs[i].name);
}

void TabbedRankView::OnLoadComplete() {
    FishingRankView::OnLoadComplete();
    SetActive(Path("rankListContent/btnShowReward"), false);
    SetActive(Path("rankListContent/scrollTitleContent"), true);
    BindClick("btnRewardPreview", &TabbedRankView::OnClickRewardPreviewBtn);
    tabListScroll.Show(tabNameList, [this](TurTleMatchRankTab& tab, const TurTleMatchRankTab::Entry& entry) {
        tab.SetClickCallBack([this](int index, bool force) { OnTabClick(index, force); });
        buttonsDic[tab.Index()] = tab.GetNode();
        tab.SetData(entry, tab.Index());
        UpdataTab();
    });
}

/// Each show empties the boards' rows and asks for them again.
void TabbedRankView::OnShow() {
    Board().clearDicData();
    UpdataTab();
    FishingRankView::OnShow();
}

void TabbedRankView::OnDestroy() {
    FishingRankView::OnDestroy();
    buttonsDic.clear();
}

/// The chosen tab's rank id: the first when the tab is past the list, 0 without any.
int TabbedRankView::RankId() const {
    if (idList.empty()) return 0;
    return curIndex >= 0 && curIndex < std::ssize(idList) ? idList[curIndex] : idList[0];
}

void TabbedRankView::ReqRanks() {
    idList = ActivityManager::Instance().GetRankIdList(ToInt(setup_.function));
    if (idList.empty()) return Log::LogInfo(setup_.noRankLog);
    for (const int rankId : idList) ActivityManager::Instance().ReqRankInfo(rankId);
}

void TabbedRankView::RefreshPanel() {
    FishingRankView::RefreshPanel();
    RefreshRewardTip();
}

void TabbedRankView::OnTabClick(int index, bool isForceUpdate) {
    if (index == curIndex && !isForceUpdate) return;
    curIndex = index;
    UpdataTab();
    RefreshPanel();
}

/// The selected look is the second child of each tab's button.
void TabbedRankView::UpdataTab() {
    for (const auto& [index, button] : buttonsDic) {
        const auto faces = button->Children();
        if (faces.size() > 1) faces[1]->SetActive(index == curIndex);
    }
    UpdateTitle();
}

void TabbedRankView::UpdateTitle() {
    if (curIndex < 0 || curIndex >= std::ssize(setup_.tabs)) return;
    SetText(Path("titleContent/titlleText"), setup_.tabs[curIndex].title);
    SetText(Path("rankListContent/scrollTitleContent/titlle3"), setup_.tabs[curIndex].column);
}

void TabbedRankView::RefreshRewardTip() { SetActive("btnRewardPreview", curIndex == 0); }

void TabbedRankView::OnClickRewardPreviewBtn() { UIManager::OpenWindow(setup_.rewardWindow, {setup_.bands()}); }

}  // namespace wk
