/*
 * Connects the fishing activity to the client through a single registration call. Windows and
 * panels are registered under keys, so the main window opens the others without naming their
 * classes. The hooks, the icon action and the score lookup are lambdas that reach the manager
 * singleton only when they fire.
 */
#include "activities/fishing/fishing_feature.h"

#include "activities/fishing/fishing_activity_manager.h"
#include "activities/fishing/fishing_main_view.h"
#include "activities/fishing/fishing_rank_view.h"
#include "activities/fishing/fishing_reward_view.h"
#include "activities/fishing/fishing_score_reward_panel.h"
#include "activities/fishing/fishing_shop_view.h"
#include "activities/fishing/fishing_switch_rod_panel.h"
#include "activities/framework/fishing_exchange_view.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "ui/framework/ui_manager.h"

namespace wk {

// Each call wraps whatever ActivityOwnScore then holds, so a second call would stack another layer
// on it.
void RegisterFishingFeature() {
    UIManager::RegisterView<FishingMainView>({WindowModel::FishingMainView, "Fishing/FishingMainView"});
    UIManager::RegisterView<FishingRewardView>({WindowModel::FishingRewardView, "Fishing/FishingRewardView"});
    UIManager::RegisterView<FishingFailRewardView>(
        {WindowModel::FishingFailRewardView, "Fishing/FishingFailRewardView"});
    UIManager::RegisterView<FishingExchangeView>({WindowModel::FishingExchangeView, "Fishing/FishingExchangeView"});
    UIManager::RegisterView<FishingRankView>({WindowModel::FishingRankView, "Fishing/FishingRankView"});
    UIManager::RegisterView<FishingShopView>({WindowModel::FishingShopView, "Fishing/FishingShopView"});
    UIManager::RegisterView<FishinShopNumSelectView>(
        {WindowModel::FishinShopNumSelectView, "Fishing/FishinShopNumSelectView"});
    // No window hosts the score track; a host would open it as its panel.
    UIManager::RegisterPanel<FishingScoreRewardPanel>(
        {PanelModel::FishingScoreRewardPanel, "Fishing/FishingScoreRewardPanel"});
    // Opened from the main window's rod button, which refuses while a cast is under way.
    UIManager::RegisterPanel<FishingSwitchRodPanel>(
        {PanelModel::FishingSwitchRodPanel, "Fishing/FishingSwitchRodPanel"});
    Hooks::Add(Phase::PlayerDataInit, 22, [] { FishingActivityManager::Instance().Init(); });
    IconRedDots::Register(EFuncType::Fishing, RedDotID::mainView_fishing);
    // The main window binds the task dot to its task button.
    RedDotManager::registerWithChildren(RedDotID::mainView_fishing, {RedDotID::fishing_Reward, RedDotID::fishing_Task});
    // The manager looks up open parts in the last list received, and gives id 0 for a kind that
    // has none.
    Hooks::Add(Phase::BattleTabShow, 41, [] { FishingActivityManager::Instance().GetActivityListReq(); });
    IconActions::Register(EFuncType::Fishing, [] { FishingActivityManager::Instance().TryOpenMainView(); });
    // The board row shows the total while the server's own score for it is still 0.
    ports::ActivityOwnScore.Bind([previous = ports::ActivityOwnScore](int rankId) -> std::optional<int64_t> {
        // Rank id 10 always gets a value here, even a total of 0, so the earlier handler is not
        // asked about it.
        if (rankId == FishingActivityManager::kRankId) return FishingActivityManager::Instance().GetNowAllScore();
        // The capture copies the port before Bind replaces it; captured by reference, it would
        // lead back into this lambda.
        return previous(rankId);
    });
}

}  // namespace wk
