/*
 * Plugs the turtle match into the client: it registers the windows and panels with their paths,
 * extends the lookup of the player's own rank score, links the red dots and adds two phase hooks.
 * Nothing of the game runs during registration. Control comes back later through the hooks, which
 * both run the manager's Init, and through the score lookup, which reads what the manager last got
 * from the server. A second call would wrap the lookup around itself and add both hooks again.
 */
#include "activities/turtle_match/turtle_match_feature.h"

#include "activities/framework/activity_enum.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "activities/turtle_match/turtle_match_game_panel.h"
#include "activities/turtle_match/turtle_match_list_views.h"
#include "activities/turtle_match/turtle_match_rank_views.h"
#include "activities/turtle_match/turtle_match_score_reward_panel.h"
#include "activities/turtle_match/turtle_match_views.h"
#include "config/tables/activity.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/player/func_type.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterTurtleMatchFeature() {
    UIManager::RegisterView<TurtleMatchGameMainView>(
        {WindowModel::TurtleMatchGameMainView, "TurtleMatch/TurtleMatchGameMainView"});
    UIManager::RegisterView<TurtleLuckyColorSelectView>(
        {WindowModel::TurtleLuckyColorSelectView, "TurtleMatch/TurtleLuckyColorSelectView"});
    UIManager::RegisterView<TurtleMatchGameEndPopView>(
        {WindowModel::TurtleMatchGameEndPopView, "TurtleMatch/TurtleMatchGameEndPopView"});
    UIManager::RegisterView<TurtleMatchGameRevivePopView>(
        {WindowModel::TurtleMatchGameRevivePopView, "TurtleMatch/TurtleMatchGameRevivePopView"});
    UIManager::RegisterView<ActivityTaskView>({WindowModel::ActivityTaskView, "TurtleMatch/ActivityTaskView"});
    UIManager::RegisterView<TurTleMatchShopView>({WindowModel::TurTleMatchShopView, "TurtleMatch/TurTleMatchShopView"});
    UIManager::RegisterView<TurTleMatchRankView>({WindowModel::TurTleMatchRankView, "TurtleMatch/TurTleMatchRankView"});
    UIManager::RegisterView<TurTleMatchRankRewardView>(
        {WindowModel::TurTleMatchRankRewardView, "TurtleMatch/TurTleMatchRankRewardView"});
    UIManager::RegisterPanel<TurtleMatchGamePanel>(
        {PanelModel::TurtleMatchGamePanel, "TurtleMatch/TurtleMatchGamePanel"});
    UIManager::RegisterPanel<TurtleMatchScoreRewardPanel>(
        {PanelModel::TurtleMatchScoreRewardPanel, "TurtleMatch/TurtleMatchScoreRewardPanel"});
    // Until the server's boards count a new score, the own row shows the one this client knows.
    // A board's kind says which: the best score (101) or the total (102), whatever the order of their ids. Its row
    // names the game by function, as the rank rows carry no entrance kind.
    ports::ActivityOwnScore.Bind([previous = ports::ActivityOwnScore](int rankId) -> std::optional<int64_t> {
        const auto* rank = Configs::Activity().Find(rankId);
        // The handler bound before was copied into the capture before Bind ran, so boards of other
        // functions, and ids without a row, still get their former answer.
        if (!rank || rank->FunctionId != ToInt(EFuncType::TurtleTouch)) return previous(rankId);
        const auto& data = TurtleMatchGameMgr::Instance().RefData();
        // With a best score of 900 and a total of 4200, a best-score board gets 900 and a total
        // board 4200. Before the first server reply both are 0, which is still a value and not an
        // empty answer.
        if (rank->SpecificType == ActivityEnum::SingleScoreRank) return data.MaxScore();
        if (rank->SpecificType == ActivityEnum::TotalScoreRank) return data.TotalScore();
        // A turtle board of another kind gets no score, and the earlier handler is not asked.
        return std::nullopt;
    });
    // The manager is fetched when the phase runs, not while the feature is being registered.
    Hooks::Add(Phase::ManagerInit, 65, [] { TurtleMatchGameMgr::Instance().Init(); });
    IconRedDots::Register(EFuncType::TurtleTouch, RedDotID::mainView_turtleTouch);
    RedDotManager::registerWithChildren(RedDotID::mainView_turtleTouch,
                                        {TurtleMatchGameMainView::kTaskDot, RedDotID::turtleTouch_Reward});
    // The battle tab's pull of feature data reads the settings again.
    Hooks::Add(Phase::BattleTabShow, 47, [] { TurtleMatchGameMgr::Instance().Init(); });
}

}  // namespace wk
