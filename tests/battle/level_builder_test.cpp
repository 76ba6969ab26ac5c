/*
 * Checks how config rows become a LevelData: each test adds table rows, calls BuildLevel, directly
 * or through Build, and compares waves, bosses, stat rates and kill counts with figures worked out
 * by hand. The challenge test feeds each floor into the next call. The defence test fills the
 * shared state of SlgPvpRoundMgr and has RefreshMonsterInfos turn it into waves before the level
 * is built. The last two tests run on BattleTest and vary the A/B tests that the player has
 * joined.
 */
#include "battle/level/level_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/round/slg_pvp_round_mgr.h"
#include "config/enums/talent_effect.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/challenge_mode.h"
#include "config/tables/challenge_monster_config.h"
#include "config/tables/episode_ab_text_config.h"
#include "config/tables/episode_config.h"
#include "config/tables/monster_entry.h"
#include "config/tables/pvp_episode_config.h"
#include "config/tables/pvp_monster_config.h"
#include "config/tables/pvp_monster_level.h"
#include "config/tables/talent_level.h"
#include "engine/base/random.h"
#include "proto/map.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

using Rows = SlgPvpRoundMgr::IntRows;
constexpr int kLevel = 900;

// The row must carry kLevel as its ID, because the lookup uses that constant and not row.ID. Spawn
// times are shifted by startTime: with 100, a boss set for 40 is due at 140.
LevelData Build(const Configs::EpisodeConfigItem& row, float startTime = 0) {
    AddRows(Configs::EpisodeConfig(), {row});
    return BuildLevel(BattleMode::Normal, kLevel, startTime, nullptr);
}

// A wave row holds a start, an end, then pairs of monster id and count. The first row gives 2 + 2
// + 1 = 5 monsters, three of id 1 and two of id 2; its final 7 has no partner and adds nothing.
TEST(LevelBuilderTest, AWaveIsSpreadEvenlyAndEndsInTime) {
    const LevelData level = Build({.ID = kLevel,
                                   .EnemyConfig = {{0, 30, 1, 2, 2, 2, 1, 1, 7}, {30, 30, 1, 4}, {30, 50}},
                                   .BossConfig = {{40, 9, 50}, {45, 9, 70, 10}},
                                   .LevelUpKillNumber = {5}},
                                  100);
    // 5 from the first wave, 4 from the second, none from the third, and 2 bosses.
    EXPECT_EQ(level.monsTotalNum, 11);
    EXPECT_EQ(level.stages[0].monsterDict, (OrderedMap<int, int>{{1, 3}, {2, 2}}));
    // The pool is ordered from latest to earliest, so it is read from the back. Five monsters over
    // 30 seconds come 30 / 5 = 6 apart: 100, 106, 112, 118 and 124, give or take 0.2.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(level.stages[0].monsterPools.rbegin()[i].SpawnMonsterTime, 100 + 6 * i, 0.201);
    // This wave starts and ends at 30, so it has no length, yet its spawns must fall before 100 +
    // 30 = 130.
    for (const MonsSpawnTuple& spawn : level.stages[1].monsterPools) EXPECT_LE(spawn.SpawnMonsterTime, 129.9f);
    EXPECT_TRUE(level.stages[2].monsterPools.empty());
    // The boss pool also has its earliest entry at the back: 100 + 40, not 100 + 45.
    EXPECT_EQ(level.bossPool.back().spawnBossTime, 140);
    // Boss 9 is listed twice, with 50 and then 70; the rate of the first entry stays.
    EXPECT_EQ(level.BossAttributeConfigList.at(9).hpRate, 50);
}

TEST(LevelBuilderTest, ABadLevelIsRefused) {
    // In order: no wave at all, a wave with a start but no end, a boss with a time but no id, and
    // no kill numbers for levelling up.
    const Configs::EpisodeConfigItem rows[] = {
        {.ID = kLevel, .LevelUpKillNumber = {5}},
        {.ID = kLevel, .EnemyConfig = {{0}}, .LevelUpKillNumber = {5}},
        {.ID = kLevel, .EnemyConfig = {{0, 1}}, .BossConfig = {{5}}, .LevelUpKillNumber = {5}},
        {.ID = kLevel, .EnemyConfig = {{0, 1}}},
    };
    for (const auto& row : rows) EXPECT_ANY_THROW(Build(row));
    EXPECT_ANY_THROW(BuildLevel(BattleMode::Normal, -1, 0, nullptr));
    EXPECT_ANY_THROW(BuildLevel(BattleMode::None, 1, 0, nullptr));
}

// A condition is a pair of id and starting level. Each call raises one condition that stands
// lowest, so the levels never drift more than 1 apart.
TEST(LevelBuilderTest, EachChallengeFloorRaisesAWeakestConditionAndEveryThirdFromTheFourthIsSpecial) {
    AddRows(Configs::ChallengeMonsterConfig(), {{.Id = kLevel, .MonsterConfig = {{0, 5, 1, 2}}}});
    AddRows(Configs::ChallengeMode(),
            {{.LevelId = kLevel, .EnemyConfig = {kLevel}, .LevelCondition = {{11, 1}, {12, 1}, {13, 2}}}});
    LevelData floor = BuildLevel(BattleMode::Challenge, kLevel, 0, nullptr);
    EXPECT_EQ(floor.lvUpNeedKilledNum, 2);
    for (int climbed = 1; climbed <= 10; ++climbed) {
        // The floor just climbed is the input for the next one, so it has to stay intact until the
        // call returns and the result replaces it.
        floor = BuildLevel(BattleMode::Challenge, kLevel, 0, &floor);
        const auto [low, high] =
            std::ranges::minmax(floor.challengeMonsterConditions, {}, &ChallengeMonsterCondition::Lv);
        int sum = 0;
        for (const auto& condition : floor.challengeMonsterConditions) sum += condition.Lv;
        // The sum starts at 1 + 1 + 2 = 4 and gains 1 a floor until it reaches 9 on the fifth.
        // With a spread of at most 1, that puts the three conditions at 3 each, and the later
        // floors raise nothing.
        EXPECT_EQ(sum, std::min(4 + climbed, 9));
        EXPECT_LE(high.Lv - low.Lv, 1);
        EXPECT_EQ(floor.spawnChallengeCode == ChallengeSpawn::Due, climbed == 4 || climbed == 7 || climbed == 10);
    }
}

TEST(LevelBuilderTest, ADefenceBecomesWavesBossesAndMonsterStats) {
    AddRows(Configs::PvpEpisodeConfig(), {{1, 0, 8}, {2, 10, 40}});
    AddRows(Configs::PvpMonsterConfig(), {{.PvpMonsterID = 91, .Type = 1, .AssociateMonsterID = 1},
                                          {.PvpMonsterID = 92, .Type = 3, .AssociateMonsterID = 2}});
    // A LevelID is the troop id times 1000 plus the level, so these are levels 1 to 3 of troop 91.
    AddRows(Configs::PvpMonsterLevel(), {{.LevelID = 91001, .UnlockMonsterEntry = 901},
                                         {.LevelID = 91002, .UnlockMonsterEntry = 902},
                                         {.LevelID = 91003, .Hp = 300, .Damage = 30, .UnlockMonsterEntry = 903}});
    AddRows(Configs::MonsterEntry(),
            {{.MonsterEntry = 901, .EntryConfig = {{1}}}, {.MonsterEntry = 903, .EntryConfig = {{3}}}});
    AddRows(Configs::BasebuildingLevel(),
            {{.ID = kLevel, .BuildingLevel = kLevel, .EnemyHp = 200, .EnemyDamage = 100}});
    AddRows(Configs::TalentLevel(), {{.ID = 90001, .TalentEffect = {{Configs::TALENT_EFFECT_ZOMBIE_HP, 25}}}});

    const auto deploy = [](int wave, int troop, int count) {
        md::CommandPostSlotData slot;
        slot.set_monsterid(troop);
        slot.set_selectnum(count);
        MapPut(SlgPvpRoundMgr::monsterAllocDataDic[wave].mutable_commandpostslotdatamap(), troop, slot);
    };
    deploy(1, 91, 5);
    deploy(3, 91, 2);
    deploy(3, 92, 4);
    SlgPvpRoundMgr::monsterDataMap[91].set_monsterlevel(3);
    SlgPvpRoundMgr::baseLv = kLevel;
    // Two equal talents, one unlocked and one locked. Id 900 at level 1 points to row 90001, and
    // only the unlocked one may count.
    for (const bool isUnlocked : {true, false}) {
        md::CityTalent& talent = SlgPvpRoundMgr::enemyTalentList.emplace_back();
        talent.set_id(900);
        talent.set_level(1);
        talent.set_type(md::CITY_TALENT_FIGHTING);
        talent.set_isunlock(isUnlocked);
    }
    const auto log = std::make_shared<LogCapture>();
    // Has to run after the deployments, levels and talents are in place, since the fields checked
    // below are worked out from them.
    SlgPvpRoundMgr::RefreshMonsterInfos();

    // Level 2 names an entry list the table lacks: it is reported and adds none.
    EXPECT_THAT(log->errors, testing::Contains("PvpMonsterLevel 91002: no MonsterEntry 902"));
    // The configured spans 0 to 8 and 10 to 40 give three waves, with an empty one in the gap.
    // Troop 91 appears as its associated monster 1; troop 92, of type 3, is missing here because
    // it goes to the boss list.
    EXPECT_EQ(SlgPvpRoundMgr::monsterAllocCfgs, (Rows{{0, 8, 1, 5}, {8, 9}, {10, 40, 1, 2}}));
    // Four bosses share the span from 10 to 40, 7.5 apart: 10, 17.5, 25 and 32.5, with the
    // fractions dropped.
    EXPECT_EQ(SlgPvpRoundMgr::monsterBossAllocCfgs, (Rows{{10, 2}, {17, 2}, {25, 2}, {32, 2}}));
    // One number per wave, counting bosses: 5, then 0 for the empty wave, then 2 + 4 = 6.
    EXPECT_EQ(SlgPvpRoundMgr::levelUpKillNumber, (std::vector{5, 0, 6}));
    EXPECT_EQ(SlgPvpRoundMgr::monsterInfos.at(1).baseHp, 300);
    // Stats come from the monster's own level 3, while entries add up over the levels up to it.
    EXPECT_EQ(SlgPvpRoundMgr::monsterInfos.at(1).entrys, (Rows{{1}, {3}}));

    const LevelData level = BuildLevel(BattleMode::SLGPVP, 1, 0, nullptr);
    EXPECT_EQ(level.monsTotalNum, 11);
    // 200 percent from the base level, raised by the 25 percent talent: 2 x 1.25 = 2.5. Counting
    // the locked talent too would give 3.
    EXPECT_EQ(level.hpAddRate, 2.5f);
    EXPECT_EQ(level.attackAddRate, 1);
}

using LevelVariantTest = BattleTest;

// Test 201 takes only the HP and damage scales from the variant row; 401 takes the whole row and
// wins when both are joined. Test 301 changes nothing here.
TEST_F(LevelVariantTest, ATestedPlayerFightsTheVariantsScalesOrItsWholeLevel) {
    AddRows(Configs::EpisodeConfig(), {{.ID = kLevel,
                                        .EnemyConfig = {{0, 10, 1, 2}},
                                        .BossConfig = {{5, 9}},
                                        .EnemyHp = 100,
                                        .EnemyDamage = 100,
                                        .LevelUpKillNumber = {1}}});
    AddRows(Configs::EpisodeABTextConfig(), {{.ID = kLevel,
                                              .EnemyConfig = {{0, 10, 1, 7}},
                                              .EnemyHp = 300,
                                              .EnemyDamage = 150,
                                              .AttributeConfig = {{1, 20, 30}},
                                              .LevelUpKillNumber = {4}}});
    struct Case {
        std::vector<int> tests;
        int monsters;  ///< The boss counts too.
        size_t bosses;
        float hpRate;
        float attackRate;
        int firstRise;
    };
    // The standard level has 2 monsters and a boss, hence 3; the variant has 7 monsters and no
    // boss.
    const Case cases[] = {
        {{}, 3, 1, 1, 1, 1},       {{301}, 3, 1, 1, 1, 1},         {{201}, 3, 1, 3, 1.5f, 1},
        {{401}, 7, 0, 3, 1.5f, 4}, {{201, 401}, 7, 0, 3, 1.5f, 4},
    };
    for (const Case& test : cases) {
        JoinAbTests(test.tests);
        const LevelData level = BuildLevel(BattleMode::Normal, kLevel, 0, nullptr);
        const bool isWhole = std::ranges::count(test.tests, 401) > 0;
        SCOPED_TRACE(testing::PrintToString(test.tests));
        EXPECT_EQ(level.monsTotalNum, test.monsters);
        EXPECT_EQ(level.bossPool.size(), test.bosses);
        EXPECT_EQ(level.hpAddRate, test.hpRate);
        EXPECT_EQ(level.attackAddRate, test.attackRate);
        EXPECT_EQ(level.lvUpNeedKilledNum, test.firstRise);
        // Wave attributes stand only in the variant row, so they show whether the whole row was
        // used.
        EXPECT_EQ(level.WaveAttributeConfigDic.contains(1), isWhole);
    }
}

// Only the standard row is added here, so both tests fall back to it: 2 monsters and 200 percent
// HP.
TEST_F(LevelVariantTest, ALevelWithoutAVariantRowIsTheSameForATestedPlayer) {
    JoinAbTests({201, 401});
    const LevelData level =
        Build({.ID = kLevel, .EnemyConfig = {{0, 10, 1, 2}}, .EnemyHp = 200, .LevelUpKillNumber = {1}});
    EXPECT_EQ(level.monsTotalNum, 2);
    EXPECT_EQ(level.hpAddRate, 2);
}

}  // namespace
}  // namespace wk
