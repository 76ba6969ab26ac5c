#include "activities/boardgame/maze_activity_manager.h"
#include "activities/framework/maze_rank_reward_data.h"
#include "config/tables/explore_reward.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kMazeActivity = 4302;
constexpr int kMazeDice = 10600021;

std::vector<MazeRankRewardData> MazeBands() {
    std::vector<MazeRankRewardData> bands;
    for (const auto& row : Configs::ExploreReward()) {
        if (row.ActId != kMazeActivity || row.RankingList.empty()) continue;
        bands.emplace_back().UpdateInfoWithCfgData(row);
    }
    return bands;
}

/// Opens the maze on one of its tabs.
std::function<void(Driver&)> MazeTab(std::string tab) {
    return [tab](Driver& driver) {
        driver.Open(WindowModel::MazeActivityView);
        if (!tab.empty()) driver.Tap(tab);
        driver.Advance(0.5f);
    };
}

/// A die tumbling over the board, the second of ten.
void MazeRolling(Driver& driver) {
    driver.Open(WindowModel::MazeActivityView);
    driver.Tap("drawTenBtn");
    driver.WaitUntil("the roll", [] { return MazeActivityManager::Instance().isPlayAnim; });
    driver.Advance(1.2f);
}

void HoldDice(standin::Player& player) { player.Grant(kMazeDice, 12); }

const GalleryEntries kEntries{
    {.view = WindowModel::MazeActivityView, .show = MazeTab("")},
    {.view = WindowModel::MazeActivityView, .show = MazeRolling, .account = HoldDice, .variant = "Rolling"},
    {.view = WindowModel::MazeActivityView, .show = MazeTab("探险任务"), .variant = "Tasks"},
    {.view = WindowModel::MazeActivityView, .show = MazeTab("探险排行"), .variant = "Rank"},
    {.view = WindowModel::MazeActivityView, .show = MazeTab("探险礼包"), .variant = "Gifts"},
    {.view = WindowModel::MazeRankRewardView,
     .show = [](Driver& driver) { driver.Open(WindowModel::MazeRankRewardView, {MazeBands()}); }},
    {.view = WindowModel::MazeRankRewardView, .variant = "Empty"},
};

}  // namespace
}  // namespace wk::drive
