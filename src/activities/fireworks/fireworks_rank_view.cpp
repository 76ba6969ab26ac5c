#include "activities/fireworks/fireworks_rank_view.h"

#include "activities/framework/activity_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kRulesTitle = 2035, kRulesBody = 2039;

}  // namespace

// The window is a dialog in the middle of the screen, clear of the safe area, so nothing is moved below it.

/// The single-day board has the lower rank id, so it comes first. Each tab carries its time range (timeRangeDic).
std::vector<ActivityRankTab> FireworksRankView::tabNameData() const {
    return {{"单日积分", "单日积分排行", "单日积分", md::LB_TIME_RANGE_EVERYDAY},
            {"总积分", "总积分排行", "总积分", md::LB_TIME_RANGE_DURATION_TIME}};
}

std::vector<int> FireworksRankView::RankIds() const {
    return ActivityManager::Instance().GetRankIdList(ToInt(eFuncType));
}

std::pair<int, int> FireworksRankView::RulesTexts() const { return {kRulesTitle, kRulesBody}; }

void FireworksRankView::OnClickRewardPreviewBtn() {
    UIManager::OpenWindow(WindowModel::MazeRankRewardView,
                          {ActivityManager::Instance().GetRankRewardList(CurRankId())});
}

}  // namespace wk
