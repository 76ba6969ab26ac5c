#include "activities/summer/summer_rank_views.h"

#include "activities/framework/activity_manager.h"
#include "activities/summer/summer_manager.h"
#include "core/log/log.h"
#include "ui/framework/ui_manager.h"

namespace wk {

/// Each show empties the boards' rows before asking for them again.
void SummerScoreRankView::OnShow() {
    SummerManager::ClearRankData();
    ActivityRankView::OnShow();
}

std::vector<ActivityRankTab> SummerScoreRankView::tabNameData() const { return {{"总积分", "总积分排行", "总积分"}}; }

std::vector<int> SummerScoreRankView::RankIds() const {
    return ActivityManager::Instance().GetRankIdList(ToInt(SummerManager::kFunction));
}

void SummerScoreRankView::RequestRanks() const {
    if (RankIds().empty()) return Log::LogInfo("夏日排行无数据");
    ActivityRankView::RequestRanks();
}

void SummerScoreRankView::OnClickRewardPreviewBtn() {
    const auto& bands = SummerManager::Instance().GetRankRewardList();
    // Without a rank part there are no bands, and the list opens empty.
    UIManager::OpenWindow(WindowModel::SummerRankRewardView, {bands.value_or(std::vector<MazeRankRewardData>{})});
}

}  // namespace wk
