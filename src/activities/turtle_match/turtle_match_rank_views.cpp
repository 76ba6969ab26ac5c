#include "activities/turtle_match/turtle_match_rank_views.h"

#include "activities/framework/activity_manager.h"
#include "activities/lottery/smash_gold_eggs_manager.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "core/text/language_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kFunction = ToInt(EFuncType::TurtleTouch);
constexpr int kRulesTitle = 2035, kRulesBody = 2036;
/// The tab of the total board, which alone previews rewards.
constexpr int kTotalTab = 1;
constexpr const char* kBoard = "LeaderBoardBasePanel/";

struct TabTexts {
    const char* tab;
    const char* title;
    const char* column;
};
constexpr TabTexts kTabs[] = {{"单局高分", "单局高分排行", "单局高分"}, {"总积分", "总积分排行", "总积分"}};

std::string InBoard(std::string_view child) { return kBoard + std::string(child); }

LeaderBoardPanelBaseData& BoardData() { return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY); }

}  // namespace

void TurTleMatchRankView::OnInit(const Args&) {
    tabNameList.clear();
    for (int i = 0; i < std::ssize(kTabs); ++i) tabNameList.emplace_back(i, kTabs[i].tab);
}

void TurTleMatchRankView::OnLoadComplete() {
    BindClick(InBoard("titleContent/btnInfo"), &TurTleMatchRankView::OnClickInfoBtn);
    for (const char* place : {"TopRankItem1", "TopRankItem2", "TopRankItem3"}) {
        const Ref<Node> node = Get(InBoard("topRankContent/") + place);
        node->SetActive(true);
        topItemViewList.push_back(GetWidget<TopRankItem>(node));
    }
    BindClick("Bot/btnReturn", [this] { CloseSelf(); });
    BindClick("btnRewardPreview", &TurTleMatchRankView::OnClickRewardPreviewBtn);
    SetActive(InBoard("regionalBox"), false);
    SetActive(InBoard("rankListContent/scrollTitleContent"), true);
    tabListScroll.Show(tabNameList, [this](TurTleMatchRankTab& tab, const TurTleMatchRankTab::Entry& entry) {
        tab.mClickHandler = [this](int index, bool force) { OnTabClick(index, force); };
        buttonsDic[tab.Index()] = tab.GetNode();
        tab.SetData(entry, tab.Index());
    });
    Listen(kGetLeaderBoardDataSuccess, &TurTleMatchRankView::OnReqRankInfoSucc);
}

/// Each show asks for every board again; the lists are drawn as they come.
void TurTleMatchRankView::OnShow() {
    UpdataTab();
    idList = ActivityManager::Instance().GetRankIdList(kFunction);
    for (const int rankId : idList) ActivityManager::Instance().ReqRankInfo(rankId);
    RefreshPanel();
}

void TurTleMatchRankView::OnDestroy() {
    topItemViewList.clear();
    BoardData().clearDicData();
    buttonsDic.clear();
}

int TurTleMatchRankView::CurRankId() const {
    if (idList.empty()) return 0;
    return curIndex >= 0 && curIndex < std::ssize(idList) ? idList[curIndex] : idList[0];
}

void TurTleMatchRankView::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type == md::LB_TYPE_RANK_ACTIVITY) RefreshPanel();
}

void TurTleMatchRankView::RefreshPanel() {
    const int rankId = CurRankId();
    const LeaderBoardPanelBaseData& board = BoardData();
    RefreshRankList(board.getLeftListData(rankId));
    RefreshMyRankItem();
    RefreshTop3RankItem(board.getTop3Data(rankId));
    SetActive("btnRewardPreview", curIndex == kTotalTab);
}

void TurTleMatchRankView::RefreshRankList(const std::vector<LeaderBoardItemData>& rows) {
    SetActive(InBoard("rankListContent/noDataTip"), rows.empty());
    const int rankId = CurRankId();
    rankScroll.Show(rows, [rankId](LeaderBoardItem& cell, const LeaderBoardItemData& row) {
        cell.SetItemData(&row, cell.Index(), rankId);
    });
    if (!rows.empty()) rankScroll.ScrollTo(0);
}

/// A player outside the board has a row of place 0, which is not shown.
void TurTleMatchRankView::RefreshMyRankItem() {
    if (!mineItemView) mineItemView = GetWidget<LeaderBoardItem>(InBoard("rankListContent/mineContent/mineItem"));
    const LeaderBoardItemData* mine = idList.empty() ? nullptr : BoardData().getMineData(CurRankId());
    const bool shown = mine && mine->getIndex() > 0;
    SetActive(InBoard("rankListContent/mineContent"), shown);
    if (shown) mineItemView->SetItemData(mine, -1, CurRankId());
}

void TurTleMatchRankView::RefreshTop3RankItem(const std::vector<LeaderBoardItemData>& rows) {
    if (rows.size() != topItemViewList.size()) return;
    for (std::size_t place = 0; place < rows.size(); ++place) topItemViewList[place]->updateData(rows[place]);
}

void TurTleMatchRankView::OnTabClick(int index, bool isForceUpdate) {
    if (index == curIndex && !isForceUpdate) return;
    curIndex = index;
    UpdataTab();
    RefreshPanel();
}

/// The selected look is the second child of each tab's button.
void TurTleMatchRankView::UpdataTab() {
    for (const auto& [index, button] : buttonsDic) {
        const auto faces = button->Children();
        if (faces.size() > 1) faces[1]->SetActive(index == curIndex);
    }
    UpdateTitle();
}

void TurTleMatchRankView::UpdateTitle() {
    if (curIndex < 0 || curIndex >= std::ssize(kTabs)) return;
    SetText(InBoard("titleContent/titlleText"), kTabs[curIndex].title);
    SetText(InBoard("rankListContent/scrollTitleContent/titlle3"), kTabs[curIndex].column);
}

void TurTleMatchRankView::OnClickInfoBtn() {
    const auto& texts = LanguageManager::Instance();
    UIManager::OpenWindow(WindowModel::CommonDescPopView, {texts.GetText(kRulesTitle), texts.GetText(kRulesBody)});
}

void TurTleMatchRankView::OnClickRewardPreviewBtn() {
    const auto& bands = TurtleMatchGameMgr::Instance().GetRankRewardList();
    UIManager::OpenWindow(WindowModel::MazeRankRewardView, {bands.value_or(std::vector<MazeRankRewardData>{})});
}

void TurTleMatchRankRewardView::OnInit(const Args&) {
    MazeRankRewardView::OnInit({SmashGoldEggsManager::Instance().GetRankRewardList()});
}

}  // namespace wk
