/*
 * Checks what a player fights with: the defaults used before any record has arrived, levels read
 * from hand-built replies, the merging of battle conditions, skill unlocks and the icon for a
 * fight value. No lobby is entered; the managers are called directly, and tests that need certain
 * rows add them to the shared tables under ids of their own.
 */
#include <gtest/gtest.h>

#include "config/tables/fortress.h"
#include "config/tables/guard_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/new_weapon.h"
#include "config/tables/ranking_combat_level.h"
#include "config/tables/skill_base.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "growth/guards/lobby_guard_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "growth/skills/lobby_skill_manager.h"
#include "modes/leaderboard/rank_reward_manager.h"
#include "proto/map.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

TEST(LoadoutTest, APlayerWithoutRecordsCanFight) {
    // As the start-up does.
    LobbyFortManager::BuildLookupTables();
    // Each manager has to fall back on something real: the attack must be above zero, and every
    // default id must have a row in its table, since a battle looks it up there.
    EXPECT_GT(LobbyChipManager::Instance().GetPlayerNowEquipAct(), 0);
    EXPECT_TRUE(Configs::NewWeapon().Contains(LobbyGunManager::Instance().GetCurUseWeaponId()));
    EXPECT_TRUE(Configs::HeroConfig().Contains(LobbyRoleManager::Instance().GetCurUseRoleId()));
    EXPECT_TRUE(Configs::Fortress().Contains(LobbyFortManager::Instance().GetNowUseFort()));
    EXPECT_TRUE(Configs::GuardConfig().Contains(LobbyGuardManager::Instance().GetNowUseGuard()));
}

TEST(LoadoutTest, LevelsComeFromWhatIsInUseAndOwned) {
    md::GetFortressDataRsp forts;
    // No fortress in use is set yet, so the level comes from the default one. Once 99 is in use,
    // which has no entry, the level is 0 and not the default's 4.
    MapEntry(forts.mutable_fortressmap(), LobbyFortManager::DefaultFortress()).mutable_value()->set_level(4);
    EXPECT_EQ(LobbyFortManager::GetFortNowLv(forts, -1), 4);
    forts.set_currentusefortress(99);
    EXPECT_EQ(LobbyFortManager::GetFortNowLv(forts, -1), 0);

    md::UserHeroData heroes;
    md::HeroData& hero = *MapEntry(heroes.mutable_herodatamap(), 5).mutable_value();
    hero.set_level(3);
    // A level alone does not count: with num still 0 the hero is not owned and reads as level 0,
    // and one copy makes the same entry read as 3.
    EXPECT_EQ(LobbyRoleManager::GetHeroLevel(heroes, 5), 0);
    hero.set_num(1);
    EXPECT_EQ(LobbyRoleManager::GetHeroLevel(heroes, 5), 3);
}

TEST(LoadoutTest, MergedConditionsGoInFront) {
    ConditionMap conditions{{10001, {{10001, 1}}}};
    // The first number of a row is its key. {10001, 2} goes ahead of the row already there, the
    // empty row is skipped, 10053 is left out because the last argument lists it, and 10002 gets a
    // new entry.
    LobbyChipManager::MergeConditionDic(conditions, ConditionRows{{10001, 2}, {}, {10053, 3}, {10002, 4}},
                                        std::array{10053});
    EXPECT_EQ(conditions, (ConditionMap{{10001, {{10001, 2}, {10001, 1}}}, {10002, {{10002, 4}}}}));
}

TEST(LoadoutTest, ASkillUnlocksByPlayerLevelOrByCampaignLevel) {
    AddRows(
        Configs::SkillBase(),
        {{.ID = 901, .UnlockLevel = {1, 5}}, {.ID = 902, .UnlockLevel = {2, 5}}, {.ID = 903, .UnlockLevel = {3, 0}}});
    for (const int skill : {901, 902, 903, 904}) {
        EXPECT_EQ(LobbySkillManager::CheckIsUnlock(skill, 5, 4), skill == 901);
        EXPECT_EQ(LobbySkillManager::CheckIsUnlock(skill, 4, 5), skill == 902);
    }
}

TEST(LoadoutTest, TheLastTierThatHoldsAFightValueGivesItsIcon) {
    AddRows(Configs::RankingCombatLevel(),
            {{.ID = 901, .Icon = "low", .CombatPower = {-9, 20}}, {.ID = 902, .Icon = "top", .CombatPower = {20}}});
    const auto& ranks = RankRewardManager::Instance();
    EXPECT_TRUE(ranks.getRankIconByCombatEffect(19).ends_with("/low"));
    EXPECT_TRUE(ranks.getRankIconByCombatEffect(20).ends_with("/top"));
    EXPECT_EQ(ranks.getRankIconByCombatEffect(-10), "");
}

}  // namespace
}  // namespace wk
