#include "activities/boardgame/boardgame_feature.h"

#include "activities/boardgame/maze_activity_main_view.h"
#include "activities/boardgame/maze_activity_manager.h"
#include "activities/boardgame/maze_rank_reward_view.h"
#include "core/hooks.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

void RegisterMaze() {
    UIManager::RegisterView<MazeActivityMainView>(WindowModel::MazeActivityView);
    UIManager::RegisterView<MazeRankRewardView>(WindowModel::MazeRankRewardView);
    Hooks::Add(Phase::ManagerInit, 39, [] { MazeActivityManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 32, [] { MazeActivityManager::Instance().UpdateMazeInfo(); });
}

}  // namespace

void RegisterBoardGameFeature() { RegisterMaze(); }

}  // namespace wk
