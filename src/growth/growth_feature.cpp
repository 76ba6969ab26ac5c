/*
 * Plugs fortress, gun, hero and guard data into the lobby and into battle setup.
 * RegisterGrowthFeature hands callbacks to the hook phases and to the battle contributor lists,
 * and calls none of the four managers itself; they are reached when a callback runs. In battle
 * setup the callbacks work from a participant's link data: some turn it into conditions and
 * attributes, FillRecord writes it into the battle records, and AdoptOwnData puts it into the
 * lobby managers.
 */
#include "growth/growth_feature.h"

#include "battle/data/battle_character_data.h"
#include "battle/data/wall_data.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "growth/guards/lobby_guard_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "growth/heroes/role_lv_up_success_view.h"
#include "growth/heroes/role_panel.h"
#include "growth/heroes/role_skill_equip_view.h"
#include "lobby/launch/battle_contributors.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// After the equipment's shares, which hold the heroes' attack through the equipment's attack value.
constexpr int kHeroShareRank = 11;
/// After the guns, before the armour.
constexpr int kHeroInitRank = 15;
constexpr int kHeroBattleTabRank = 20;

/// Null when the participant's data carries no heroes.
const md::UserHeroData* HeroesOf(const BattleEntrant& entrant) {
    // A protobuf getter returns a default message for an unset field, so presence is tested first;
    // otherwise a participant without heroes would look like one with empty hero data.
    return entrant.link.has_userherodata() ? &entrant.link.userherodata() : nullptr;
}

// Overwrites what the lobby managers hold, so it fits only the player's own link; FillRecord reads
// its link without touching that state.
void AdoptOwnData(const md::CommonPlayerBattleLinkData& link) {
    LobbyFortManager::Instance().mFortData = link.fortressdata();
    LobbyGunManager::Instance().AdoptBattleData(link.usernewweapondata());
    LobbyRoleManager::Instance().data = link.userherodata();
    LobbyGuardManager::Instance().mData = link.guarddata();
}

void FillRecord(const BattleEntrant& entrant, BattleCharacterData& record) {
    const md::CommonPlayerBattleLinkData& link = entrant.link;
    // The wall is looked up by uid and lives outside `record`, so this call writes to two places.
    BattleWallData& wall = *BattleWallDataMgr::GetBattleWallData(link.uid());
    wall.wallId = LobbyFortManager::GetNowUseFort(link.fortressdata());
    // The level is asked for the id stored just before, as with the hero and the guard below; in
    // the other order it would be read for a stale id.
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
    RedDotManager::registerWithChildren(
        RedDotID::equipView_role, {RedDotID::equipView_role_can_lv_up_star, RedDotID::equipView_role_can_synthesis,
                                   RedDotID::equipView_role_rest_skill_slot});
    UIManager::RegisterPanel<RolePanel>({PanelModel::RolePanel, "Role/RolePanel"});
    UIManager::RegisterView<RoleLvUpSuccessView>({WindowModel::RoleLvUpSuccessView, "Role/RoleLvUpSuccessView"});
    UIManager::RegisterView<RoleSkillEquipView>(
        {WindowModel::RoleSkillEquipView, "Role/RoleSkillEquip/RoleSkillEquipView", WindowSortingLayer::Content});
    Hooks::Add(Phase::PlayerDataInit, kHeroInitRank, [] { LobbyRoleManager::Instance().Init(); });
    // Hero data is requested from this phase, apart from the manager's Init, which runs in the
    // player data phase.
    Hooks::Add(Phase::BattleTabShow, kHeroBattleTabRank, [] { LobbyRoleManager::Instance().GetUserRoleDataReq(); });
    BattleContributors::conditionRows.Add(ConditionSource::Fortress, [](const BattleEntrant& entrant) {
        return LobbyFortManager::Instance().GetNowFortAllBattleConditions(entrant.link.fortressdata());
    });
    // HeroesOf may hand over null here and in the two hero callbacks below, so these manager
    // functions must accept a participant without heroes.
    BattleContributors::conditionRows.Add(ConditionSource::Heroes, [](const BattleEntrant& entrant) {
        return LobbyRoleManager::GetBattleAbilitysContiditionArry(HeroesOf(entrant));
    });
    BattleContributors::commonAttribute.Add(kHeroShareRank, [](const BattleEntrant& entrant, EChipSkillType kind, int) {
        // Heroes add to crit alone through this list; for another kind the share is 0 and the hero
        // data is not looked at.
        if (kind != EChipSkillType::Crit) return 0.0f;
        return LobbyRoleManager::GetAllRoleAddCommonAttri(HeroesOf(entrant), ESkillAttribute::RoleCrit);
    });
    BattleContributors::attackAttributes.Add(kHeroShareRank, [](const BattleEntrant& entrant) {
        return LobbyRoleManager::GetActAttriBuff(HeroesOf(entrant));
    });
    // One entry covers all four managers, so their order is set by the function's body, not by
    // ranks.
    BattleContributors::adoptOwnData.Add(0, AdoptOwnData);
    BattleContributors::fillRecord.Add(0, FillRecord);
}

}  // namespace wk
