/*
 * Joins the fireworks activity to the rest of the lobby in one call. It registers the windows and
 * the icon's action, puts the activity's own scores ahead of the score source already bound,
 * defers the manager's start to a later phase and builds the red dot tree beneath the icon. The
 * score lookup answers for fireworks boards alone and passes every other rank id on.
 */
#include "activities/fireworks/fireworks_feature.h"

#include "activities/fireworks/fireworks_battle_pass_view.h"
#include "activities/fireworks/fireworks_change_shop_view.h"
#include "activities/fireworks/fireworks_manager.h"
#include "activities/fireworks/fireworks_rank_view.h"
#include "activities/fireworks/fireworks_shop_view.h"
#include "activities/fireworks/fireworks_task_view.h"
#include "activities/fireworks/fireworks_view.h"
#include "activities/framework/activity_enum.h"
#include "activities/lottery/lucky_turntable_manager.h"
#include "config/tables/activity.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/icon_red_dots.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "ui/framework/ui_manager.h"

namespace wk {

namespace {

/// The fireworks boards: today's score (rank kind 101) and the total (102).
std::optional<int64_t> FireworksOwnScore(int rankId) {
    // An id the table does not hold gives null and ends in nullopt, just like a board of another
    // function.
    const auto* rank = Configs::Activity().Find(rankId);
    // A board's row names its activity by function; the rank rows carry no entrance kind.
    if (!rank || rank->FunctionId != ToInt(EFuncType::Fireworks)) return std::nullopt;
    const auto data = LuckyTurntableManager::Instance().getViewDataByFuncType(EFuncType::Fireworks);
    // Without the turntable's data the row keeps the server's score rather than going blank.
    if (!data) return std::nullopt;
    if (rank->SpecificType == ActivityEnum::SingleScoreRank) return data->GetTodayScore();
    if (rank->SpecificType == ActivityEnum::TotalScoreRank) return data->GetTotalScore();
    return std::nullopt;
}

}  // namespace

void RegisterFireworksFeature() {
    UIManager::RegisterView<FireworksView>({WindowModel::FireworksView, "Fireworks/FireworksView"});
    // The icon opens the main window, so the model here must be the one registered just above.
    IconActions::Register(EFuncType::Fireworks, WindowModel::FireworksView);
    UIManager::RegisterView<FireworksShopView>({WindowModel::FireworksShopView, "Fireworks/Shop/FireworksShopView"});
    UIManager::RegisterView<FireworksTaskView>({WindowModel::FireworksTaskView, "Fireworks/Task/FireworksTaskView"});
    UIManager::RegisterView<FireworksBattlePassView>(
        {WindowModel::FireworksBattlePassView, "Fireworks/BattlePass/FireworksBattlePassView"});
    UIManager::RegisterView<FireworksRankView>({WindowModel::FireworksRankView, "Fireworks/Rank/FireworksRankView"});
    UIManager::RegisterView<FireworksChangeShopView>(
        {WindowModel::FireworksChangeShopView, "Fireworks/Shop/FireworksChangeShopView"});
    // Until the server's boards count the latest draws, the own row shows the scores of the turntable's data.
    ports::ActivityOwnScore.Bind([previous = ports::ActivityOwnScore](int rankId) -> std::optional<int64_t> {
        // The test is whether a score exists, not whether it is above zero, so a fireworks score
        // of 0 is still returned and does not fall through.
        if (const auto own = FireworksOwnScore(rankId)) return own;
        // The earlier source was copied into the capture before Bind replaced it. Without this
        // call, the boards of other activities would lose the answers it gives them.
        return previous(rankId);
    });
    // The manager is first asked for when the phase runs, not during registration, so its event
    // listeners are added then.
    Hooks::Add(Phase::ManagerInit, 70, [] { FireworksManager::Instance().Init(); });
    IconRedDots::Register(EFuncType::Fireworks, RedDotID::FireworksMain);
    // FireworksChangeShopRed is a child in this call and the parent in the next, which places the
    // two tab dots two levels below the icon's dot.
    RedDotManager::registerWithChildren(
        RedDotID::FireworksMain,
        {RedDotID::FireworksTask, RedDotID::FireworksBattlePass, RedDotID::FireworksChangeShopRed});
    RedDotManager::registerWithChildren(RedDotID::FireworksChangeShopRed, {RedDotID::FireworksChangeShopFuZiRed,
                                                                           RedDotID::FireworksChangeShopBianPaoRed});
}

}  // namespace wk
