/*
 * Connects the launcher and the campaign, challenge and handbook managers to the rest of the game.
 * One registration call binds the ports through which the battle reports progress and asks
 * questions, names the windows to the UI manager, and adds callbacks for start-up phases and for
 * the return to login. It also contributes a raid's attack bonus to the combat records.
 * Registration stores these functions; the managers do their work later, when a port, phase or
 * event calls them.
 */
#include "lobby/launch/launch_feature.h"

#include "battle/round/slg_pvp_round_mgr.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/res/res_helper.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/handbook/lobby_monster_manager.h"
#include "lobby/handbook/monster_handbook_view.h"
#include "lobby/handbook/monster_tip_views.h"
#include "lobby/icons/icon_red_dots.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/levels/level_fail_help_pop_view.h"
#include "lobby/levels/level_info_view.h"
#include "lobby/levels/lobby_challenge_manager.h"
#include "lobby/levels/lobby_change_power_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;

// Compared with an index by "less than": 6 still counts as early, 7 does not.
constexpr int kEarlyLevels = 7;

void BindPorts() {
    ports::ReportBattleLevel.Bind(Launcher::SendUpdateCurBattleLvStage);
    ports::ReportChallengeFloor.Bind(Launcher::SendUpdateChallengeBattleMiniLevel);
    ports::ReportStageStart.Bind(Launcher::SendUpdateCurBattleStageMonsterCreatInfo);
    ports::ReportMonsterKill.Bind([](int id) { LobbyMonsterManager::Instance().CheckReportFirstKill(id); });
    // With no challenge data held, the test stops at `record` and the answer is false.
    ports::IsChallengeReviveOpen.Bind([] {
        const auto& record = LobbyChallengeManager::Instance().challengeBattleData;
        return record && record->isopenresurrection();
    });
    // Worked out at each call from the launcher's current state: index 3 gives true in Normal mode
    // and false in Elite.
    ResHelper::IsEarlyNormalBattle.Bind(
        [] { return Launcher::curBattleType == BattleMode::Normal && Launcher::curSelectLevelIndex < kEarlyLevels; });
}

void RegisterViews() {
    UIManager::RegisterView<LevelInfoView>(
        {WindowModel::LevelInfoView, "Level/LevelInfoView", WindowSortingLayer::Content});
    UIManager::RegisterView<LevelFailHelpPopView>(
        {WindowModel::LevelFailHelpPopView, "Level/LevelFailHelpPopView", WindowSortingLayer::Content});
    UIManager::RegisterView<MonsterHandbookView>(
        {WindowModel::MonsterHandbookView, "Monster/MonsterHandbookView", WindowSortingLayer::Content});
    UIManager::RegisterPanel<MonsterHandbookPanel>({PanelModel::MonsterHandbookPanel, "Monster/MonsterHandbookPanel"});
    UIManager::RegisterView<MonsterDescTipView>({WindowModel::MonsterDescTipView, "Monster/MonsterDescTipView"});
    UIManager::RegisterView<MonsterRewardTipView>({WindowModel::MonsterRewardTipView, "Monster/MonsterRewardTipView"});
}

}  // namespace

void RegisterLaunchFeature() {
    BindPorts();
    RegisterViews();
    // Init registers the handlers of the start replies, so they are not handled by the launcher
    // before this phase has run.
    Hooks::Add(Phase::PlayerDataInit, 5, Launcher::Init);
    Hooks::Add(Phase::PlayerDataInit, 6, [] { LobbyChallengeManager::Instance().Init(); });
    Hooks::Add(Phase::PlayerDataInit, 19, [] { LobbyMonsterManager::Instance().Init(); });
    // The handbook's battle-tab icon shows the first-kill rewards' dot, as its building in the base does: without it a
    // reward waiting would show on the building alone.
    IconRedDots::Register(EFuncType::MonsterMap, RedDotID::militarybase_monster_btn);
    Hooks::Add(Phase::MainViewShow, 7, [] { LobbyMonsterManager::Instance().GetMonsterRewardDataReq(); });
    // Another account must not start at the rate that this one chose.
    EventDispatcher::Add(kOnBackToLogIn, [] { LobbyChangePowerManager::Instance().SetNowPowerRatio(1); });

    // Contributions keeps every function added, even under an equal rank, so registering twice
    // would apply the raid's bonus twice. Outside a raid the share is 0, which leaves the attack
    // value alone. For a raid, DoStartSLGPVPBattle fills SlgPvpRoundMgr before Launch sets up the
    // attributes; that order must stay.
    BattleContributors::attackRate.Add(0, [](const BattleEntrant& entrant) {
        return IsRaid(entrant.mode) ? SlgPvpRoundMgr::GetMyTalentAddAttack() : 0;
    });
}

}  // namespace wk
