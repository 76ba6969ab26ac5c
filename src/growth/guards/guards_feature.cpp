/*
 * Ties the guards into the program at start-up: windows, a data hook, a refresh on the battle tab,
 * and two lookups that battle code calls without knowing the manager.
 */
#include "growth/guards/guards_feature.h"

#include "battle/battle_launch_state.h"
#include "core/hooks.h"
#include "growth/guards/guard_view.h"
#include "growth/guards/lobby_guard_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void RegisterGuardsFeature() {
    UIManager::RegisterView<GuardView>({WindowModel::GuardView, "Guard/GuardView", WindowSortingLayer::Content});
    UIManager::RegisterView<GuardUnlockSuccessView>(
        {WindowModel::GuardUnlockSuccessView, "Guard/GuardUnlockSuccessView"});
    UIManager::RegisterView<GuardQualityLvUpView>({WindowModel::GuardQualityLvUpView, "Guard/GuardQualityLvUpView"});
    UIManager::RegisterView<GuardQualityLvUpSuccessView>(
        {WindowModel::GuardQualityLvUpSuccessView, "Guard/GuardQualityLvUpSuccessView"});
    Hooks::Add(Phase::PlayerDataInit, 20, [] { LobbyGuardManager::Instance().Init(); });
    // The reply is stored by the handler that Init registers, so the hook above has to have run
    // first.
    Hooks::Add(Phase::BattleTabShow, 24, [] { LobbyGuardManager::Instance().GetUserGuardDataReq(); });
    ports::DefaultGuard.Bind(LobbyGuardManager::DefaultGuard);
    // Rows come from the entrant's own record, not the stored one, so any player's guards work;
    // the instance only lends its star tables, which its constructor builds.
    BattleContributors::conditionRows.Add(ConditionSource::Guards, [](const BattleEntrant& entrant) {
        return LobbyGuardManager::Instance().GetGuardConditionsArry(entrant.link.guarddata());
    });
}

}  // namespace wk
