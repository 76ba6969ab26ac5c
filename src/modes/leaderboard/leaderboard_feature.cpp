/*
 * Ties the leaderboard code to the rest of the program through one call that registers its
 * windows, the ranking icon's action, two start-up and tab hooks, a port and a lobby slot. The
 * lambdas passed here run later, when their phase or port is called.
 */
#include "modes/leaderboard/leaderboard_feature.h"

#include "battle/battle_launch_state.h"
#include "core/hooks.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/shell/lobby_slots.h"
#include "modes/leaderboard/leader_board_main_view.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "modes/leaderboard/leader_board_popups.h"
#include "modes/leaderboard/leader_board_world_boss.h"
#include "modes/leaderboard/level_ranking_slot.h"
#include "modes/leaderboard/rank_reward_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterLeaderboardFeature() {
    UIManager::RegisterView<LeaderBoardMainView>({WindowModel::LeaderBoardMainView, "LeaderBoard/LeaderBoardMainView"});
    IconActions::Register(EFuncType::Ranking, WindowModel::LeaderBoardMainView);
    UIManager::RegisterView<RankRewardInfoView>(
        {WindowModel::RankRewardInfoView, "LeaderBoard/rankReward/RankRewardInfoView", WindowSortingLayer::Info});
    UIManager::RegisterView<SelectRegionView>({WindowModel::SelectRegionView, "LeaderBoard/SelectRegionView"});
    UIManager::RegisterView<LeaderBoardWorldBossView>(
        {WindowModel::LeaderBoardWorldBossView, "LeaderBoard/LeaderBoardWorldBossView"});
    Hooks::Add(Phase::ManagerInit, 23, [] { LeaderBoardManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 17, [] { LeaderBoardManager::Instance().GetLeaderBoardOpenList(); });
    // The port answers with an empty string when no tier holds the value. It can be asked before
    // the tiers were built, because the lookup builds them on first use.
    ports::RankIconOfFightValue.Bind(
        [](int64_t fightValue) { return RankRewardManager::Instance().getRankIconByCombatEffect(fightValue); });
    LobbySlots::Add<LevelRankingSlot>(SlotHost::LevelInfo, "Win/ranking");
}

}  // namespace wk
