#include "activities/summer/summer_rank_views.h"

#include "activities/framework/activity_manager.h"
#include "activities/summer/summer_manager.h"
#include "core/log/log.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTotalTab = 0;
/// The tab names: the summer boards have one tab.
const std::map<int, const char*> kTabNameData{{kTotalTab, "总积分"}};

std::string InBoard(const char* child) { return FishingRankView::kBoard + std::string(child); }

}  // namespace

void SummerScoreRankView::OnInit(const Args&) {
    titleTextId = 0;
    infoTitleTextId = 2035;
    infoTextId = 55006;
    tabNameList.assign(kTabNameData.begin(), kTabNameData.end());
}

void SummerScoreRankView::OnLoadComplete() {
    FishingRankView::OnLoadComplete();
    SetActive(InBoard("rankListContent/btnShowReward"), false);
    SetActive(InBoard("rankListContent/scrollTitleContent"), true);
    BindClick("btnRewardPreview", &SummerScoreRankView::OnClickRewardPreviewBtn);
    tabListScroll.Show(tabNameList, [this](TurTleMatchRankTab& tab, const TurTleMatchRankTab::Entry& entry) {
        tab.SetClickCallBack([this](int index, bool force) { OnTabClick(index, force); });
        buttonsDic[tab.Index()] = tab.GetNode();
        tab.SetData(entry, tab.Index());
        UpdataTab();
    });
}

void SummerScoreRankView::OnShow() {
    SummerManager::ClearRankData();
    UpdataTab();
    FishingRankView::OnShow();
}

void SummerScoreRankView::OnDestroy() {
    FishingRankView::OnDestroy();
    buttonsDic.clear();
}

/// The chosen tab's rank id: the first when the tab is past the list, 0 without any.
int SummerScoreRankView::RankId() const {
    if (idList.empty()) return 0;
    return curIndex >= 0 && curIndex < std::ssize(idList) ? idList[curIndex] : idList[0];
}

/// Each rank id is asked for on its own, the smallest first.
void SummerScoreRankView::ReqRanks() {
    idList = ActivityManager::Instance().GetRankIdList(ToInt(SummerManager::kFunction));
    if (idList.empty()) return Log::LogInfo("夏日排行无数据");
    for (const int rankId : idList) ActivityManager::Instance().ReqRankInfo(rankId);
}

void SummerScoreRankView::RefreshPanel() {
    FishingRankView::RefreshPanel();
    RefreshRewardTip();
}

void SummerScoreRankView::OnTabClick(int index, bool isForceUpdate) {
    if (index == curIndex && !isForceUpdate) return;
    curIndex = index;
    UpdataTab();
    RefreshPanel();
}

/// The selected look is the second child of each tab's button.
void SummerScoreRankView::UpdataTab() {
    for (const auto& [index, button] : buttonsDic) {
        const auto faces = button->Children();
        if (faces.size() > 1) faces[1]->SetActive(index == curIndex);
    }
    UpdateTitle();
}

void SummerScoreRankView::UpdateTitle() {
    if (curIndex != kTotalTab) return;
    SetText(InBoard("titleContent/titlleText"), "总积分排行");
    SetText(InBoard("rankListContent/scrollTitleContent/titlle3"), "总积分");
}

void SummerScoreRankView::RefreshRewardTip() { SetActive("btnRewardPreview", curIndex == kTotalTab); }

void SummerScoreRankView::OnClickRewardPreviewBtn() {
    const auto& bands = SummerManager::Instance().GetRankRewardList();
    UIManager::OpenWindow(WindowModel::SummerRankRewardView, {bands.value_or(std::vector<MazeRankRewardData>{})});
}

}  // namespace wk
