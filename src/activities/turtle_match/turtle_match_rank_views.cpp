#include "activities/turtle_match/turtle_match_rank_views.h"

#include "activities/framework/activity_manager.h"
#include "activities/lottery/smash_gold_eggs_manager.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kFunction = ToInt(EFuncType::TurtleTouch);
constexpr int kRulesTitle = 2035, kRulesBody = 2036;
/// The tab of the total board, which alone previews rewards.
constexpr int kTotalTab = 1;

}  // namespace

std::vector<ActivityRankTab> TurTleMatchRankView::tabNameData() const {
    return {{"单局高分", "单局高分排行", "单局高分"}, {"总积分", "总积分排行", "总积分"}};
}

std::vector<int> TurTleMatchRankView::RankIds() const { return ActivityManager::Instance().GetRankIdList(kFunction); }

std::pair<int, int> TurTleMatchRankView::RulesTexts() const { return {kRulesTitle, kRulesBody}; }

bool TurTleMatchRankView::ShowsRewardPreview(int tab) const { return tab == kTotalTab; }

void TurTleMatchRankView::OnClickRewardPreviewBtn() {
    const auto& bands = TurtleMatchGameMgr::Instance().GetRankRewardList();
    // Before a band of the total board is found the list opens empty.
    UIManager::OpenWindow(WindowModel::MazeRankRewardView, {bands.value_or(std::vector<MazeRankRewardData>{})});
}

/// The bands are read again at each show, since they follow the golden eggs' current activity; the list is drawn
/// from them right after (the base's refresh).
void TurTleMatchRankRewardView::OnShow() { rewardArr = SmashGoldEggsManager::Instance().GetRankRewardList(); }

}  // namespace wk
