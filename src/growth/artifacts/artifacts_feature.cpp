/*
 * Plugs the artifacts into the rest of the game: RegisterArtifactsFeature ties the red dot of the
 * entrance to its parent, registers four windows, hooks ArtifactManager into two phases and adds
 * four shares to the battle contributors. The shares hold no state. Each takes the artifact
 * records out of the entrant it is given and hands them to ArtifactConditionHelper, so the result
 * follows the entrant being reckoned.
 */
#include "growth/artifacts/artifacts_feature.h"

#include <algorithm>

#include "battle/battle_mode.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/artifacts/artifact_condition_helper.h"
#include "growth/artifacts/artifact_manager.h"
#include "growth/artifacts/artifact_unlock_view.h"
#include "growth/artifacts/artifact_views.h"
#include "lobby/launch/battle_contributors.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kInitRank = 69;
constexpr int kDataRequestRank = 13;
/// After every other share of the attack value, the collections' included.
constexpr int kAttackRank = 101;
/// Below the story's assist bonus.
constexpr int kAttributeRank = 91;
/// After the heroes' and the collections'.
constexpr int kAttackAttributeRank = 13;
/// An equipped skill buff, which does nothing in a raid.
constexpr float kSkillBuffAbility = 10053;

const ArtifactRecords& RecordsOf(const BattleEntrant& entrant) { return entrant.link.artifactmap(); }

ConditionRows ConditionRowsOf(const BattleEntrant& entrant) {
    ConditionRows rows = ArtifactConditionHelper::GetCurArtifacAbility(&RecordsOf(entrant));
    // Dropped after the helper has built the rows, so in a raid the other abilities still count.
    // row[0] is read untested, so a row must have a first value. A whole number of this size is
    // exact in a float, which makes the plain comparison enough.
    if (IsRaid(entrant.mode)) std::erase_if(rows, [](const ConditionRow& row) { return row[0] == kSkillBuffAbility; });
    return rows;
}

void RegisterBattleShares() {
    BattleContributors::baseAttack.Add(kAttackRank, [](const BattleEntrant& entrant) {
        return ArtifactConditionHelper::GetCurArtifactAttackVal(&RecordsOf(entrant));
    });
    BattleContributors::commonAttribute.Add(
        kAttributeRank, [](const BattleEntrant& entrant, EChipSkillType kind, int index) {
            // Attack has its own share in baseAttack above, so this one answers zero for it and
            // looks up the other kinds.
            if (kind == EChipSkillType::Act) return 0.0f;
            return ArtifactConditionHelper::GetArtifactOneAttrAddVal(&RecordsOf(entrant), kind, index);
        });
    BattleContributors::attackAttributes.Add(kAttackAttributeRank, [](const BattleEntrant& entrant) {
        return ArtifactConditionHelper::GetArtifactAttriBuff(&RecordsOf(entrant));
    });
    BattleContributors::conditionRows.Add(ConditionSource::Artifacts, ConditionRowsOf);
}

}  // namespace

void RegisterArtifactsFeature() {
    RedDotManager::registerWithChildren(RedDotID::mainView_skillTree, {RedDotID::Artifact_Entrance});
    UIManager::RegisterView<ArtifactMainView>({WindowModel::ArtifactMainView, "Artifact/ArtifactMainView"});
    UIManager::RegisterView<ArtifactConditionTipView>(
        {WindowModel::ArtifactConditionTipView, "Artifact/ConditionTip/ArtifactConditionTipView"});
    // On the pop-up layer, over the artifact list, with a title bar of its own in place of the lobby's.
    UIManager::RegisterView<ArtifactUnlockView>(
        {WindowModel::ArtifactUnlockView, "Artifact/Unlock/ArtifactUnlockView"});
    UIManager::RegisterView<ArtifactDetailView>(
        {WindowModel::ArtifactDetailView, "Artifact/Unlock/ArtifactDetailView"});
    Hooks::Add(Phase::ManagerInit, kInitRank, [] { ArtifactManager::Instance().Init(); });
    // The request hangs on the main view being shown, while Init hangs on the earlier-named
    // manager phase; their ranks order them only within their own phase.
    Hooks::Add(Phase::MainViewShow, kDataRequestRank, [] { ArtifactManager::Instance().GetUserArtifactDataReq(); });
    RegisterBattleShares();
}

}  // namespace wk
