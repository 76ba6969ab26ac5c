#include "growth/guns/guns_feature.h"

#include "core/hooks.h"
#include "growth/guns/lobby_gun_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {
namespace {

constexpr int kInitRank = 14;
constexpr int kBattleTabRank = 19;
/// After the equipment's attack, which is the base that the others add to.
constexpr int kAttackRank = 2;

/// Null when the participant's data carries no guns, which then add no attack.
const md::UserNewWeaponData* GunsOf(const BattleEntrant& entrant) {
    return entrant.link.has_usernewweapondata() ? &entrant.link.usernewweapondata() : nullptr;
}

void RegisterBattleShares() {
    BattleContributors::baseAttack.Add(kAttackRank, [](const BattleEntrant& entrant) {
        return static_cast<float>(LobbyGunManager::GetCurWeaponAttackValFromSrvData(GunsOf(entrant)));
    });
    BattleContributors::conditionRows.Add(ConditionSource::Gun, [](const BattleEntrant& entrant) {
        return LobbyGunManager::GetNowWeaponAbilitysExceptAct(entrant.link.usernewweapondata());
    });
    BattleContributors::gunSkillLevel.Bind([](const BattleEntrant& entrant) {
        return LobbyGunManager::GetNowCollectionSkillLvFromSrvData(GunsOf(entrant));
    });
}

}  // namespace

void RegisterGunsFeature() {
    Hooks::Add(Phase::PlayerDataInit, kInitRank, [] { LobbyGunManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, kBattleTabRank, [] { LobbyGunManager::Instance().ReqEquipInfoFirst(); });
    RegisterBattleShares();
}

}  // namespace wk
