#include "activities/summer/summer_rank_views.h"

#include "activities/summer/summer_manager.h"

namespace wk {

SummerScoreRankView::SummerScoreRankView()
    : TabbedRankView({.function = SummerManager::kFunction,
                      .tabs = {{"总积分", "总积分排行", "总积分"}},
                      .infoTitle = 2035,
                      .infoText = 55006,
                      .noRankLog = "夏日排行无数据",
                      .rewardWindow = WindowModel::SummerRankRewardView,
                      .bands = [] {
                          return SummerManager::Instance().GetRankRewardList().value_or(
                              std::vector<MazeRankRewardData>{});
                      }}) {}

}  // namespace wk
