#include "activities/framework/activity_rank_view.h"

#include "activities/framework/activity_manager.h"
#include "core/text/language_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// The board is the included leader-board panel, named after its template: "topRankContent/TopRankItem1" to 3,
// "rankListContent/..." and "titleContent/..." are its nodes.
constexpr const char* kBoard = "LeaderBoardBasePanel/";

std::string InBoard(std::string_view child) { return kBoard + std::string(child); }

LeaderBoardPanelBaseData& BoardData() { return LeaderBoardManager::Instance().getPanelData(md::LB_TYPE_RANK_ACTIVITY); }

}  // namespace

void ActivityRankView::OnInit(const Args&) {
    tabs_ = tabNameData();
    // A re-open runs this again; the tabs are listed once.
    tabNameList.clear();
    for (int i = 0; i < std::ssize(tabs_); ++i) tabNameList.emplace_back(i, tabs_[i].tab);
}

void ActivityRankView::OnLoadComplete() { InitAndRegistComp(); }

void ActivityRankView::InitAndRegistComp() {
    board_->OnInfo(Own(&ActivityRankView::OnClickInfoBtn));
    BindClick("Bot/btnReturn", [this] { CloseSelf(); });
    BindClick("btnRewardPreview", &ActivityRankView::OnClickRewardPreviewBtn);
    // The shared board hides its column headings; an activity board names its score column (titlle3).
    SetActive(InBoard("rankListContent/scrollTitleContent"), true);
    SetActive("tabListScroll", tabNameList.size() > 1 || ShowsSingleTab());
    Listen(kGetLeaderBoardDataSuccess, &ActivityRankView::OnReqRankInfoSucc);
    // The tab strip (its InitList), one cell a tab.
    tabListScroll.Show(tabNameList, [this](TurTleMatchRankTab& tab, const TurTleMatchRankTab::Entry& entry) {
        OnGetItemByIndex1(tab, entry);
    });
}

void ActivityRankView::OnGetItemByIndex1(TurTleMatchRankTab& tab, const TurTleMatchRankTab::Entry& entry) {
    tab.mClickHandler = [this](int index, bool force) { OnTabClick(index, force); };
    buttonsDic[tab.Index()] = tab.GetNode();
    tab.SetData(entry, tab.Index());
    UpdataTab();
}

/// Each show asks for every board again; the lists are drawn as they come, and until then the page keeps what it shows,
/// the reward preview's button included.
void ActivityRankView::OnShow() {
    UpdataTab();
    idList = RankIds();
    RequestRanks();
    // The show has asked for every board afresh, so each board that comes in is drawn from its first row.
    board_->Watch(CurRankId(), true);
}

void ActivityRankView::RequestRanks() const {
    for (int i = 0; i < std::ssize(idList); ++i) {
        const md::LB_TIME_RANGE range = i < std::ssize(tabs_) ? tabs_[i].range : md::LB_TIME_RANGE_UNKNOWN;
        ActivityManager::Instance().ReqRankInfo(idList[i], range);
    }
}

// Each show asks for every board afresh, so the rows are emptied whether or not one has come. The own row, the podium
// and the listener are the page's and end with the window.
void ActivityRankView::OnDestroy() {
    BoardData().clearDicData();  // the rankInfo's rows with the rest (its clearData)
    buttonsDic.clear();
}

// Before the boards are known there is none to show; a tab beyond them shows the first.
int ActivityRankView::CurRankId() const {
    if (idList.empty()) return 0;
    return curIndex >= 0 && curIndex < std::ssize(idList) ? idList[curIndex] : idList[0];
}

void ActivityRankView::RefreshPanel() {
    // A board chosen from its tab is another board, so it is read from its top as one that comes in is.
    board_->Show(CurRankId());
    RefreshRewardTip();
}

/// The page draws the board itself; the reward preview follows each arrival.
void ActivityRankView::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type == md::LB_TYPE_RANK_ACTIVITY) RefreshRewardTip();
}

void ActivityRankView::RefreshRewardTip() { SetActive("btnRewardPreview", ShowsRewardPreview(curIndex)); }

void ActivityRankView::OnTabClick(int index, bool isForceUpdate) {
    if (index == curIndex && !isForceUpdate) return;
    curIndex = index;
    UpdataTab();
    RefreshPanel();
}

/// The selected look is the second child of each tab's button.
void ActivityRankView::UpdataTab() {
    for (const auto& [index, button] : buttonsDic) {
        const auto faces = button->Children();
        // A tab template without the selected face shows no selection rather than failing the whole strip.
        if (faces.size() > 1) faces[1]->SetActive(index == curIndex);
    }
    UpdateTitle();
}

void ActivityRankView::UpdateTitle() {
    if (curIndex < 0 || curIndex >= std::ssize(tabs_)) return;  // a tab without a title keeps the one shown
    board_->SetTitle(tabs_[curIndex].title);
    SetText(InBoard("rankListContent/scrollTitleContent/titlle3"), tabs_[curIndex].column);
}

void ActivityRankView::OnClickInfoBtn() {
    const auto& texts = LanguageManager::Instance();
    const auto [title, body] = RulesTexts();
    UIManager::OpenWindow(WindowModel::CommonDescPopView, {texts.GetText(title), texts.GetText(body)});
}

}  // namespace wk
