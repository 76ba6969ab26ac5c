#include <gmock/gmock.h>

#include "activities/boardgame/maze_rank_reward_view.h"
#include "config/tables/explore_reward.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kMazeActivity = 4302;

std::vector<MazeRankRewardData> BandsOf(int activityId) {
    std::vector<MazeRankRewardData> bands;
    for (const auto& row : Configs::ExploreReward()) {
        if (row.ActId == activityId) bands.emplace_back().UpdateInfoWithCfgData(row);
    }
    return bands;
}

using MazeTest = LobbyTest;

TEST_F(MazeTest, ThePrizeTableShowsEachBandItIsGivenAndIsEmptyWithoutThem) {
    const auto bands = BandsOf(kMazeActivity);
    ASSERT_GE(bands.size(), 4u);
    driver.Open(WindowModel::MazeRankRewardView, {bands});
    std::vector<std::string> labels;
    for (const auto& band : bands) labels.push_back(band.GetTipStr());
    EXPECT_THAT(driver.TextsIn("rewardScrollView"), testing::IsSupersetOf(labels));
    EXPECT_FALSE(driver.Shows("暂无排名奖励"));
    UIManager::CloseWindow(WindowModel::MazeRankRewardView);
    driver.Open(WindowModel::MazeRankRewardView);
    EXPECT_TRUE(driver.Shows("暂无排名奖励"));
}

}  // namespace
}  // namespace wk
