#include "growth/skills/skills_feature.h"

#include "battle/battle_launch_state.h"
#include "core/hooks.h"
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
    BattleContributors::adoptOwnData.Add(
        0, [](const md::CommonPlayerBattleLinkData& link) { Skills().SetSkillDataMap(&link.skillmap()); });
    BattleContributors::commonAttribute.Add(0, [](const BattleEntrant& entrant, EChipSkillType kind, int index) {
        const bool isCritDamage = kind == EChipSkillType::CritDamage && index == 0;
        return isCritDamage ? Skills().GetAllSkillsCriticalDamageAdd(entrant.link.skillmap()) : 0.f;
    });
}

}  // namespace

void RegisterSkillsFeature() {
    UIManager::RegisterPanel<SkillPanel>(PanelModel::SkillPanel);
    UIManager::RegisterView<SkillDetailView>(WindowModel::SkillDetailView);
    UIManager::RegisterView<SkillLvUpSuccessView>(WindowModel::SkillLvUpSuccessView);
    UIManager::RegisterView<SkillQuickStudyView>(WindowModel::SkillQuickStudyView);

    UIManager::RegisterView<ActiveSkillEquipView>(WindowModel::ActiveSkillEquipView);
    UIManager::RegisterPanel<ActiveSkillSelectPanel>(PanelModel::ActiveSkillSelectPanel);
    UIManager::RegisterView<ActiveSkillUnLockView>(WindowModel::ActiveSkillUnLockView);
    UIManager::RegisterView<ActiveSkillGetView>(WindowModel::ActiveSkillGetView);
    UIManager::RegisterView<ActiveSkillUpLevView>(WindowModel::ActiveSkillUpLevView);
    UIManager::RegisterView<ActiveSkillUpSuccessfulView>(WindowModel::ActiveSkillUpSuccessfulView);

    Hooks::Add(Phase::PlayerDataInit, 2, [] { Skills().Init(); });
    Hooks::Add(Phase::PlayerDataInit, 21, [] { ActiveSkillManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 48, [] { ActiveSkillManager::Instance().GetBattleSkillDataReq(); });
    Hooks::Add(Phase::BattleTabShow, 82, [] { Skills().GetUserSKillDataReq(); });
    RegisterBattleShares();
    ports::IsSkillUnlocked.Bind([](int skillId, int playerLv, int playerPassLevel) {
        return LobbySkillManager::CheckIsUnlock(skillId, playerLv, playerPassLevel);
    });
}

}  // namespace wk
