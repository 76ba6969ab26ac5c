#include "activities/framework/maze_rank_reward_data.h"
#include "config/tables/explore_reward.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kMazeActivity = 4302;

std::vector<MazeRankRewardData> MazeBands() {
    std::vector<MazeRankRewardData> bands;
    for (const auto& row : Configs::ExploreReward()) {
        if (row.ActId != kMazeActivity || row.RankingList.empty()) continue;
        bands.emplace_back().UpdateInfoWithCfgData(row);
    }
    return bands;
}

const GalleryEntries kEntries{
    {.view = WindowModel::MazeRankRewardView,
     .show = [](Driver& driver) { driver.Open(WindowModel::MazeRankRewardView, {MazeBands()}); }},
    {.view = WindowModel::MazeRankRewardView, .variant = "Empty"},
};

}  // namespace
}  // namespace wk::drive
