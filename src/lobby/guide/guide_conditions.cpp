/*
 * Decides whether a guide's own start condition holds right now. IsMeetTheCustomConditions picks
 * the check by guide id: some answer at once from data the managers already hold, others first ask
 * the server for tasks, unlock data or deployed troops, and so every answer comes as a Task.
 * Guides of one chain are kept apart by conditions that exclude each other or follow the order in
 * which buildings appear. Nothing here starts a guide or records that one has run.
 */
#include "lobby/guide/guide_conditions.h"

#include <algorithm>
#include <vector>

#include "base/defence/deploy_manager.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/plunder/plunder_manager.h"
#include "base/skill_cards/plunder_skill_config_data.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "growth/guards/lobby_guard_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "growth/mercenaries/mercenary_manager.h"
#include "growth/skills/active_skill_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/map.h"

namespace wk {
namespace {

// The tasks that pace the guides (the m_TargetTaskId, m_TargetTaskId1, m_TargetTaskId2 and m_TargetTaskId3 of each).
constexpr int kFirstTask = 900010;
constexpr int kRescueTask = 900020;
constexpr int kChipTask = 910030;
constexpr int kBoxTask = 910050;
constexpr int kSkillTask = 910070;
constexpr int kLevel2Task = 910080;

// Levels count from 1 and the selection from 0, so level 2 is selected when the index is 1.
bool IsLevelSelected(int level) { return LobbyBattleLevelManager::curSelectLevelIndex == level - 1; }

bool IsCanReceivePassLevel1RewardAsync() {
    const auto& progress = LobbyBattleLevelManager::battleLevelData;
    const md::BattleLevelData* level = LobbyBattleLevelManager::FindLevelData(1);
    // Missing progress or a missing record for level 1 counts as no reward, so the guide is not
    // due until the level data is there.
    if (!progress || progress->currentbattlelevel() <= 0 || !level) return false;
    return MapGet(level->completerewardmap(), 1) == md::REWARD_STATUS_UNCLAIMED;
}

Task<bool> IsTaskRewardable(int taskId) {
    const TaskPtr task = co_await TaskManager::ReqGetOneTaskDataByTaskIDWithNoStoreAsync(taskId);
    co_return task && task->IsCanReceveiReward();
}

/// The server lists the tasks in the order asked.
Task<bool> AreTasksComplete(std::vector<int> taskIds, std::vector<bool> expected) {
    // Both vectors are taken by value because the callers pass temporary lists: the coroutine
    // still reads `expected` after this wait, when a reference would dangle.
    const Tasks tasks = co_await TaskManager::ReqGetTaskDataListByTaskIDsWithNoStoreAsync(taskIds);
    // A short or empty reply means no match, which also keeps the loop below within `tasks`.
    if (tasks.size() < expected.size()) co_return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        // States are matched by position, so the two lists must run in parallel. {kChipTask,
        // kBoxTask} with {false, true} holds only while the chip task is open and the box task is
        // complete.
        if (tasks[i]->IsTaskComplete() != expected[i]) co_return false;
    }
    co_return true;
}

/// Two guides lead into level 2, by whether it is selected already. A player gets only one of them.
Task<bool> ShouldEnterLevel2(bool isRightSelection, EParentGuideID otherGuide) {
    // These local checks come first, so the task is asked for only when the rest already holds.
    // The pass level must be below 2, which means that level 2 itself is not yet passed.
    const bool isDue = !GuideManager::Instance().HasFinished(otherGuide) &&
                       LobbyPlayerDataManager::Instance().GetPlayerPassLevel() < 2 && isRightSelection;
    return isDue ? IsTaskRewardable(kLevel2Task) : FromResult(false);
}

}  // namespace

Task<bool> IsHaveCanActiveGuard() {
    LobbyGuardManager& guards = LobbyGuardManager::Instance();
    // The id is looked up only after the request has succeeded, since && stops at a failed one. A
    // negative id means that no guard can be unlocked.
    co_return co_await guards.ReqGetUserGuardData() && guards.GetOneCanUnlockId() >= 0;
}

Task<bool> IsHaveCanUnlockHeroAsync() {
    LobbyRoleManager& heroes = LobbyRoleManager::Instance();
    // A failed request is logged apart from the case of no hero to unlock, though both answer
    // false.
    if (!co_await heroes.ReqUserRoleData()) {
        Log::LogInfo("没有可以解锁的英雄数据--不触发引导");
        co_return false;
    }
    co_return heroes.GetOneCanUnlockId() >= 0;
}

Task<bool> CanUnlockAHero() {
    // After a failed request the log holds two lines, the one from the helper and the one below.
    if (co_await IsHaveCanUnlockHeroAsync()) co_return true;
    Log::LogInfo("没有可以解锁的英雄--不触发引导");
    co_return false;
}

Task<bool> IsHaveCanUnlockArmy() {
    MercenaryManager& mercenaries = MercenaryManager::Instance();
    co_return co_await mercenaries.ReqGetUserMercenaryData() && mercenaries.GetData().GetIsCanUnlock();
}

Task<bool> IsHaveCanUnlockSkill() {
    ActiveSkillManager& skills = ActiveSkillManager::Instance();
    // Index 0 is a valid skill, so the test is for 0 or more, not for a nonzero value.
    co_return co_await skills.ReqGetBattleSkillData() && skills.GetFirstCanUnlockIndex() >= 0;
}

// The buildings of the base, as its guides look at them.
const HomeBaseBuildMapItemData* Building(BaseBuildTypeEnum id) {
    return MainHomeBasePanelManager::Instance().data.GetMapItemDataByBuildID(ToId(id));
}
bool Has(BaseBuildTypeEnum id) { return Building(id) != nullptr; }
// False for a building that is absent as well as for one that is intact, so this is not the
// opposite of Stands.
bool IsDamaged(BaseBuildTypeEnum id) {
    const auto* item = Building(id);
    return item && item->GetBuildStatus() == BaseBuildStatus::Damage;
}
// Needs the building to be present and undamaged. !Stands is therefore true both for a missing
// building and for a damaged one, while !Has is true only for a missing one.
bool Stands(BaseBuildTypeEnum id) {
    const auto* item = Building(id);
    return item && item->GetBuildStatus() != BaseBuildStatus::Damage;
}

/// The collection guide waits two weeks after the role was made.
constexpr int kCollectionGuideDays = 13;

bool IsBaseGuideDue(EParentGuideID guide) {
    using enum EParentGuideID;
    using B = BaseBuildTypeEnum;
    // Each guide of the barracks' chain needs the base standing first.
    const bool baseStands = Stands(B::Base);
    switch (guide) {
        case SLG_1010:
        case SLG_1011: return !Has(B::Canteen);
        case SLG_1012: return IsDamaged(B::ZombiesMuseum);
        case SLG_1013: return IsDamaged(B::Fortress);
        case SLG_1014: return IsDamaged(B::Guild);
        // The mineral guides follow one another by what exists: without the store 1015 is due,
        // with the store alone 1016, and with store and factory 1020, as long as the base is
        // damaged.
        case SLG_1015: return !Has(B::MineralStore);
        case SLG_1016: return Has(B::MineralStore) && !Has(B::MineralFactory);
        case SLG_1020: return Has(B::MineralStore) && Has(B::MineralFactory) && IsDamaged(B::Base);
        case SLG_1030: return baseStands;
        case SLG_1040: return baseStands && IsDamaged(B::ZombiesBrrack);
        case SLG_1050: return baseStands && Stands(B::ZombiesBrrack);
        case SLG_1060: return baseStands && Stands(B::ZombiesBrrack) && !Has(B::SlgEnergyFactory);
        // !Stands rather than IsDamaged, so the guide is due for a command centre that is absent
        // as well as for a damaged one.
        case SLG_1090: return baseStands && Stands(B::ZombiesBrrack) && !Stands(B::CommandCenter);
        case SLG_1140: {
            // The age is counted on the server's clock, not the device's. A difference of 13 days
            // still waits; 14 is enough.
            const md::RoleInfo* role = LobbyPlayerDataManager::Instance().RoleInfo();
            // Before the role record has come there is no age to count, so the guide waits.
            return role && !Has(B::Collection) &&
                   TimeUtils::GetTimeDiffToDays(role->createtime(), ServerManager::ServerTime()) > kCollectionGuideDays;
        }
        // SLG_1070 and SLG_1080 are passed in by IsMeetTheCustomConditions but have no case above,
        // so they end here and are not due.
        default: return false;
    }
}

/// The factory's guide runs until the player has made this many cards.
constexpr int kCardsOfTheFactoryGuide = 3;

/// The skill cards that the plunder plans hold.
int EquippedPlunderCards() { return PlunderManager::Instance().Data().SkillSettingData().GetEquipSkillBuffTotalCnt(); }

/// What the defence guides need of the buildings before the waves are asked for.
bool DefenceBuildingsReady(EParentGuideID guide) {
    using enum EParentGuideID;
    using B = BaseBuildTypeEnum;
    const bool barracksReady = Stands(B::Base) && Stands(B::ZombiesBrrack);
    switch (guide) {
        case SLG_1100: return barracksReady && Stands(B::CommandCenter);
        case SLG_1110:
        case SLG_1114:
        case SLG_1115:
        case SLG_1116: return barracksReady;
        case SLG_1120: return barracksReady && Has(B::SlgEnergyFactory);
        case SLG_1130: {
            // The item itself is fetched because its level counts too: level 3 is the first that
            // passes.
            const auto* base = Building(B::Base);
            return Stands(B::ZombiesBrrack) && Has(B::SlgEnergyFactory) && base && base->GetLevel() > 2 &&
                   Has(B::OilFactory);
        }
        default: return false;
    }
}

/// What they need once the waves have been asked for.
bool IsDefenceGuideDueWith(EParentGuideID guide, bool deployed) {
    using enum EParentGuideID;
    using B = BaseBuildTypeEnum;
    // Handled before the rest because it is the one guide that wants no troops deployed; the
    // others all need some.
    if (guide == SLG_1100) return !deployed;
    if (!deployed) return false;
    switch (guide) {
        case SLG_1110: return true;
        case SLG_1114: return !Has(B::SlgEnergyFactory);
        case SLG_1115:
            // This guide and SLG_1116 can be due together: with the factory there, one card made
            // and none equipped, both conditions hold. The choice between them is not made here.
            return Has(B::SlgEnergyFactory) &&
                   SkillPreparationManager::Instance().GetData().GetCardDataAllNum() < kCardsOfTheFactoryGuide;
        case SLG_1116: return Has(B::SlgEnergyFactory) && EquippedPlunderCards() == 0;
        case SLG_1120: return EquippedPlunderCards() > 0 && !Has(B::OilFactory);
        case SLG_1130: return !Has(B::TalentTree);
        default: return false;
    }
}

/// The defence guides hold by the troops deployed, read after asking for the waves again. A refused request leaves the
/// waves as they were, and they are read all the same.
Task<bool> IsDefenceGuideDue(EParentGuideID guide) {
    // Checked before the request, so a guide whose buildings are not ready costs no call to the
    // server.
    if (!DefenceBuildingsReady(guide)) co_return false;
    auto& deploy = DeployManager::Instance();
    co_await deploy.ReqGetCommandPostBuild();
    // Read after the wait, so the deployment and the second set of building checks use the state
    // at that time, not at the call.
    co_return IsDefenceGuideDueWith(guide, deploy.GetDeployData().IsDeployed());
}

Task<bool> IsMeetTheCustomConditions(EParentGuideID guide) {
    using enum EParentGuideID;
    // This is a plain function that hands on the helpers' tasks. What it passes as arguments, such
    // as the selected level, is read at the call and not when the task is awaited.
    switch (guide) {
        case MainTask_1: return IsTaskRewardable(kFirstTask);
        // This guide and ReceivePassReward share the reward condition and differ only in the
        // selection, so at most one of them is due.
        case ChoosePassLevel_1: return FromResult(!IsLevelSelected(1) && IsCanReceivePassLevel1RewardAsync());
        case ReceivePassReward: return FromResult(IsLevelSelected(1) && IsCanReceivePassLevel1RewardAsync());
        case ClickSOSBtn: return IsTaskRewardable(kRescueTask);
        case ChoosePassLevel_2: return ShouldEnterLevel2(!IsLevelSelected(2), EnterPassLevel_2);
        case EnterPassLevel_2: return ShouldEnterLevel2(IsLevelSelected(2), ChoosePassLevel_2);
        // This guide and the next three split the states of the chip and box tasks, so at most one
        // of the four matches. Where the skill task is listed as false, completing it ends the
        // guide's turn.
        case ClickMainEquipBtn: return AreTasksComplete({kChipTask, kBoxTask, kSkillTask}, {true, true, false});
        case NewGuide55: return AreTasksComplete({kChipTask, kBoxTask}, {false, true});
        case DrawOneBox: return AreTasksComplete({kChipTask, kBoxTask}, {false, false});
        case NewGuide65: return AreTasksComplete({kChipTask, kBoxTask, kSkillTask}, {true, false, false});
        case LvUpSkill: return AreTasksComplete({kSkillTask, kLevel2Task}, {true, false});

        case UnlockSkill: return IsHaveCanUnlockSkill();
        case ActiveGuard: return IsHaveCanActiveGuard();

        case UnlockHero:
        case UnlockHero_1: return CanUnlockAHero();
        case UnlockArmy: return IsHaveCanUnlockArmy();
        case ClickSOSRewardBtn: return FromResult(false);

        case SLG_1010:
        case SLG_1011:
        case SLG_1012:
        case SLG_1013:
        case SLG_1014:
        case SLG_1015:
        case SLG_1016:
        case SLG_1020:
        case SLG_1030:
        case SLG_1040:
        case SLG_1050:
        case SLG_1060:
        case SLG_1070:
        case SLG_1080:
        case SLG_1090:
        // Answered from the building data already held, without a request, unlike the defence
        // guides below.
        case SLG_1140: return FromResult(IsBaseGuideDue(guide));
        case SLG_1100:
        case SLG_1110:
        case SLG_1114:
        case SLG_1115:
        case SLG_1116:
        case SLG_1120:
        case SLG_1130: return IsDefenceGuideDue(guide);
        // A guide not listed has no condition of its own and passes, whereas the defaults of the
        // building checks above refuse. A new guide that needs a condition must be given a case
        // here, or it counts as due.
        default: return FromResult(true);
    }
}

}  // namespace wk
