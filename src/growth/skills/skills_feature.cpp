/*
 * Plugs the skills feature into the rest of the program through one call, RegisterSkillsFeature,
 * which hands red dots, windows, phase hooks, battle contributions and an unlock check to shared
 * registries. The work itself sits in captureless lambdas that look up the skill managers when
 * they run, so registering neither initialises a manager nor requests skill data. Initialisation
 * hangs on the PlayerDataInit phase and the data requests on BattleTabShow.
 */
#include "growth/skills/skills_feature.h"

#include "battle/battle_launch_state.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/skills/active_skill_views.h"
#include "growth/skills/lobby_skill_manager.h"
#include "growth/skills/skill_detail_view.h"
#include "growth/skills/skill_panel.h"
#include "growth/skills/skill_quick_study_view.h"
#include "lobby/launch/battle_contributors.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

LobbySkillManager& Skills() { return LobbySkillManager::Instance(); }

void RegisterBattleShares() {
    // Passes the address of the map inside `link`, not a copy, so the pointer is good only while
    // that message lives and its map is left in place.
    BattleContributors::adoptOwnData.Add(
        0, [](const md::CommonPlayerBattleLinkData& link) { Skills().SetSkillDataMap(&link.skillmap()); });
    // Computed from the entrant's own skill map, not from the one handed over above, so the result
    // follows whichever entrant is asked about.
    BattleContributors::commonAttribute.Add(0, [](const BattleEntrant& entrant, EChipSkillType kind, int index) {
        // Only index 0 of CritDamage gets a value: CritDamage with index 1, or another kind with
        // index 0, yields 0.
        const bool isCritDamage = kind == EChipSkillType::CritDamage && index == 0;
        return isCritDamage ? Skills().GetAllSkillsCriticalDamageAdd(entrant.link.skillmap()) : 0.f;
    });
}

}  // namespace

void RegisterSkillsFeature() {
    RedDotManager::registerWithChildren(RedDotID::mainView_skillTree,
                                        {RedDotID::skillTreeView_quick_dev, RedDotID::skillTreeView_guard,
                                         RedDotID::activeSkill_entrance, RedDotID::skillLvUp});
    // Panels are keyed by PanelModel and views by WindowModel, so the key must match the Register
    // call used.
    UIManager::RegisterPanel<SkillPanel>({PanelModel::SkillPanel, "MilitaryBase/SkillPanel"});
    UIManager::RegisterView<SkillDetailView>({WindowModel::SkillDetailView, "MilitaryBase/SkillDetailView"});
    UIManager::RegisterView<SkillLvUpSuccessView>(
        {WindowModel::SkillLvUpSuccessView, "MilitaryBase/SkillLvUpSuccessView"});
    UIManager::RegisterView<SkillQuickStudyView>(
        {WindowModel::SkillQuickStudyView, "MilitaryBase/SkillQuickStudyView"});

    // The one registration here that names a sorting layer; the others leave it at its default.
    UIManager::RegisterView<ActiveSkillEquipView>(
        {WindowModel::ActiveSkillEquipView, "ActiveSkill/ActiveSkillEquipView", WindowSortingLayer::Content});
    UIManager::RegisterPanel<ActiveSkillSelectPanel>(
        {PanelModel::ActiveSkillSelectPanel, "ActiveSkill/ActiveSkillSelectPanel"});
    UIManager::RegisterView<ActiveSkillUnLockView>(
        {WindowModel::ActiveSkillUnLockView, "ActiveSkill/ActiveSkillUnLockView"});
    UIManager::RegisterView<ActiveSkillGetView>({WindowModel::ActiveSkillGetView, "ActiveSkill/ActiveSkillGetView"});
    UIManager::RegisterView<ActiveSkillUpLevView>(
        {WindowModel::ActiveSkillUpLevView, "ActiveSkill/ActiveSkillUpLevView"});
    UIManager::RegisterView<ActiveSkillUpSuccessfulView>(
        {WindowModel::ActiveSkillUpSuccessfulView, "ActiveSkill/ActiveSkillUpSuccessfulView"});

    Hooks::Add(Phase::PlayerDataInit, 2, [] { Skills().Init(); });
    Hooks::Add(Phase::PlayerDataInit, 21, [] { ActiveSkillManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 48, [] { ActiveSkillManager::Instance().GetBattleSkillDataReq(); });
    Hooks::Add(Phase::BattleTabShow, 82, [] { Skills().GetUserSKillDataReq(); });
    RegisterBattleShares();
    // The check is static and takes both levels from the caller, so the binding itself needs no
    // manager instance.
    ports::IsSkillUnlocked.Bind([](int skillId, int playerLv, int playerPassLevel) {
        return LobbySkillManager::CheckIsUnlock(skillId, playerLv, playerPassLevel);
    });
}

}  // namespace wk
