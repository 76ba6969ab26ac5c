#include "activities/boardgame/boardgame_feature.h"

#include "activities/boardgame/maze_rank_reward_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterBoardGameFeature() { UIManager::RegisterView<MazeRankRewardView>(WindowModel::MazeRankRewardView); }

}  // namespace wk
