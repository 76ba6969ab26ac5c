#include "growth/growth_feature.h"

#include "battle/data/battle_character_data.h"
#include "battle/data/wall_data.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "growth/guards/lobby_guard_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {
namespace {

void AdoptOwnData(const md::CommonPlayerBattleLinkData& link) {
    LobbyFortManager::Instance().mFortData = link.fortressdata();
    LobbyGunManager::Instance().AdoptBattleData(link.usernewweapondata());
    LobbyRoleManager::Instance().data = link.userherodata();
    LobbyGuardManager::Instance().mData = link.guarddata();
}

void FillRecord(const BattleEntrant& entrant, BattleCharacterData& record) {
    const md::CommonPlayerBattleLinkData& link = entrant.link;
    BattleWallData& wall = *BattleWallDataMgr::GetBattleWallData(link.uid());
    wall.wallId = LobbyFortManager::GetNowUseFort(link.fortressdata());
    wall.wallLv = LobbyFortManager::GetFortNowLv(link.fortressdata(), wall.wallId);
    record.weaponId = LobbyGunManager::GetCurUseWeaponIdFromSrvData(link.usernewweapondata());
    record.weaponQuality = LobbyGunManager::GetCurUseWeaponQualityFromSrvData(link.usernewweapondata());
    record.characterId = LobbyRoleManager::GetCurUseRoleId(link.userherodata());
    record.characterStar = LobbyRoleManager::GetHeroLevel(link.userherodata(), record.characterId);
    record.guardId = LobbyGuardManager::GetNowUseGuard(link.guarddata());
    record.guardStarLv = LobbyGuardManager::GetNowLv(link.guarddata(), record.guardId);
}

}  // namespace

void RegisterGrowthFeature() {
    BattleContributors::conditionRows.Add(ConditionSource::Fortress, [](const BattleEntrant& entrant) {
        return LobbyFortManager::Instance().GetNowFortAllBattleConditions(entrant.link.fortressdata());
    });
    // TODO(heroes): their and the mercenaries' baseAttack, crit (attribute 2005), attackAttributes and conditionRows.
    // TODO(collections): their and the artifacts' shares; artifact condition 10053 is left out of raids.
    BattleContributors::adoptOwnData.Add(0, AdoptOwnData);
    BattleContributors::fillRecord.Add(0, FillRecord);
}

}  // namespace wk
