/*
 * Ties two board-style activities into the client: views are registered under resource paths,
 * lobby icons get a tap action and a red dot, and each manager gets a start hook and a refresh
 * hook. The managers are reached only inside the stored lambdas, so registering does not touch
 * them; they are first used when a phase runs or an icon is tapped. The two helpers share no state
 * beyond the registries they fill, and neither relies on the other having run.
 */
#include "activities/boardgame/boardgame_feature.h"

#include "activities/boardgame/maze_activity_main_view.h"
#include "activities/boardgame/maze_activity_manager.h"
#include "activities/boardgame/monopoly_activity_main_view.h"
#include "activities/boardgame/monopoly_manager.h"
#include "activities/boardgame/monopoly_play_panel.h"
#include "activities/boardgame/monopoly_side_views.h"
#include "activities/boardgame/monopoly_turntable_views.h"
#include "activities/framework/maze_rank_reward_view.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

void RegisterMaze() {
    UIManager::RegisterView<MazeActivityMainView>({WindowModel::MazeActivityView, "MazeActivity/MazeActivityMainView"});
    // The maze icon names its window directly, so this id has to be the one the main view is
    // registered under above.
    IconActions::Register(EFuncType::MazeActivity, WindowModel::MazeActivityView);
    UIManager::RegisterView<MazeRankRewardView>(
        {WindowModel::MazeRankRewardView, "MazeActivity/rank/MazeRankRewardView"});
    Hooks::Add(Phase::ManagerInit, 39, [] { MazeActivityManager::Instance().Init(); });
    IconRedDots::Register(EFuncType::MazeActivity, RedDotID::MazeDice_LobbyIcon);
    // The icon is bound to the parent dot, and these children are the ids that
    // MazeBasePanelData::GetRedPointId returns for the dice and task tabs. A new tab dot has to be
    // listed here as well to count towards the icon.
    RedDotManager::registerWithChildren(RedDotID::MazeDice_LobbyIcon,
                                        {RedDotID::MazeDice_ExtraReward, RedDotID::MazeDice_Task});
    Hooks::Add(Phase::BattleTabShow, 32, [] { MazeActivityManager::Instance().UpdateMazeInfo(); });
}

void RegisterMonopoly() {
    UIManager::RegisterView<MonopolyActivityMainView>(
        {WindowModel::MonopolyActivityMainView, "Monopoly/MonopolyActivityMainView"});
    // The play panel is registered as a panel with a PanelModel id, while the other views here are
    // windows with WindowModel ids.
    UIManager::RegisterPanel<MonopolyPlayPanel>(
        {PanelModel::MonopolyPlayPanel, "Monopoly/GamePlayPanel/MonopolyPlayPanel"});
    UIManager::RegisterView<MonopolyLuckyTurnTableView>(
        {WindowModel::MonopolyLuckyTurnTableView, "Monopoly/LuckyTurnTable/MonopolyLuckyTurnTableView"});
    UIManager::RegisterView<MonopolyScoreTurnTableView>(
        {WindowModel::MonopolyScoreTurnTableView, "Monopoly/ScoreTurnTable/MonopolyScoreTurnTableView"});
    UIManager::RegisterView<MonopolyShopView>({WindowModel::MonopolyShopView, "Monopoly/ShopAndTask/MonopolyShopView"});
    UIManager::RegisterView<MonopolyScoreView>(
        {WindowModel::MonopolyScoreView, "Monopoly/ScoreAndTask/MonopolyScoreView"});
    UIManager::RegisterView<MonopolyExchangeView>(
        {WindowModel::MonopolyExchangeView, "Monopoly/ShopAndTask/MonopolyExchangeView"});
    UIManager::RegisterView<MonopolyScoreRankView>(
        {WindowModel::MonopolyScoreRankView, "Monopoly/ScoreAndRank/MonopolyScoreRankView"});
    UIManager::RegisterView<MonopolyRankRewardView>(
        {WindowModel::MonopolyRankRewardView, "Monopoly/ScoreAndRank/MonopolyRankRewardView"});
    Hooks::Add(Phase::ManagerInit, 40, [] { MonopolyManager::Instance().Init(); });
    IconRedDots::Register(EFuncType::Monopoly, RedDotID::Monopoly);
    RedDotManager::registerWithChildren(
        RedDotID::Monopoly, {RedDotID::MonopolyScoreTaskRed, RedDotID::MonopolyTaskRed, RedDotID::MonopolyShopRed});
    Hooks::Add(Phase::BattleTabShow, 33, [] { MonopolyManager::Instance().UpdateMonopolyInfo(); });
    // Unlike the maze, a tap goes through the manager, which is asked for the main view at that
    // moment, so no window id is fixed here.
    IconActions::Register(EFuncType::Monopoly, [] { MonopolyManager::Instance().OpenNowMainView(); });
}

}  // namespace

void RegisterBoardGameFeature() {
    RegisterMaze();
    RegisterMonopoly();
}

}  // namespace wk
