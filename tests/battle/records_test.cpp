/*
 * Checks the numbers a battle works from without running one: the adjustable value type, the
 * character record filled from condition rows, and the wall built on top of that record. Rows go
 * through Parse into the record of one uid, and StartWall then builds a wall from what is stored,
 * so rows, wall level and the uid of the best wall have to be in place before it is called. The
 * records outlive a test unless cleared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/battle_events.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/data/battle_character_data.h"
#include "battle/data/battle_condition_parser.h"
#include "battle/data/delta_val.h"
#include "battle/data/wall_data.h"
#include "config/tables/battle_config.h"
#include "config/tables/fortress_level.h"
#include "config/tables/skill_level.h"
#include "core/ports.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

constexpr int kIceAndFire = AttackAttrBit(AttackAttr::Ice) | AttackAttrBit(AttackAttr::Fire);

class RecordsTest : public testing::Test {
protected:
    void SetUp() override {
        ports::Uid.Bind([] { return std::string("me"); });
    }
    /// The records are process-wide: each test leaves none behind, as the end of a battle does.
    void TearDown() override {
        BattleCharacterDataMgr::OnDestroy();
        BattleWallDataMgr::OnDestroy();
        BattleLaunchState::bestWallFightValUid.clear();
        BattleMain::curBattleMode = BattleMode::None;
    }
    static BattleCharacterData& Me() { return *BattleCharacterDataMgr::hero(); }
    static void Parse(const ConditionRows& rows, const std::string& uid = "me", const std::vector<int>& skip = {}) {
        BattleConditionParser::Parser(uid, rows, skip);
    }
    static WallData StartWall(BattleMode mode, const std::string& uid) {
        // The mode is set before anything is built, because it decides whose wall a uid gets.
        BattleMain::curBattleMode = mode;
        BattleWallDataMgr::OnInit();
        WallData wall;
        wall.OnInit(uid);
        return wall;
    }
};

// With a base of 10, the first result is 10 * 1.5 + 2 = 17; at -1 the base is cancelled and the
// delta 2 remains. SetValue leaves the percentage in force, so SetDelta(3) gives 0 + 3.
TEST(DeltaValTest, ThePercentageStopsAtMinusOneAndADirectValueHoldsUntilTheNextChange) {
    DeltaValFloatPlain value(10);
    value.AddDeltaPercent(0.5f);
    value.AddDelta(2);
    EXPECT_EQ(value.Value(), 17);
    value.SetDeltaPercent(-3);
    EXPECT_EQ(value.deltaPercent(), -1);
    EXPECT_EQ(value.Value(), 2);
    value.SetValue(7);
    EXPECT_EQ(value.Value(), 7);
    value.SetDelta(3);
    EXPECT_EQ(value.Value(), 3);
}

TEST_F(RecordsTest, OnlyTheLargestAttackBonusCountsButChipDeltasAddUp) {
    Me().chipAttackFactor = 0.25f;
    Me().chipOriginalAttack = 7;
    Parse({{10052, 101, 20},
           {10052, 102, -50},
           {10051, 2, 15},
           {10051, 2, 15},
           {10051, 6, 25},
           {10051, 1, 99},
           {10003, 2, 0.25f},
           {10003, 6, 0.5f}});
    // The totals fit a base attack of 100 with the 25 percent chip factor, a bonus, and then the
    // flat 7. Rows of one attribute add up first, so 15 + 15 = 30 beats fire's 25 and the skill's
    // 20: 125 * 1.3 = 162.5, cut to 162, plus 7 is 169. With the skill's 20 alone it is 150 + 7 =
    // 157. Napalm's -50 takes nothing off 132.
    EXPECT_EQ(Me().GetTotalAttackVal(kIceAndFire, SkillID::BraveShoot), 169);
    EXPECT_EQ(Me().GetTotalAttackVal(3, SkillID::BraveShoot), 157);
    EXPECT_EQ(Me().GetTotalAttackVal(0, SkillID::Napalm), 132);
    EXPECT_EQ(Me().GetChipAttrDelta(kIceAndFire), 0.75f);

    // The total has to stop at the largest int instead of wrapping round.
    Me().attackVal = std::numeric_limits<int>::max();
    EXPECT_EQ(Me().GetTotalAttackVal(kIceAndFire, SkillID::None), std::numeric_limits<int>::max());
}

TEST_F(RecordsTest, EnergyStaysWithinItsLimitsAndOnlyChangesAreAnnounced) {
    AddRows(Configs::BattleConfig(), {{.Id = 3001, .ParamInt1 = {0, 50}}});
    int changes = 0;
    EventDispatcher::Add(kOnCombatSkillEnergyChange, {this, [&] { ++changes; }});
    Me().AddCombatSkillEnergy(0);
    // The limit is the second number of row 3001, so 80 is cut to 50 and -80 stops at 0; adding 0
    // announces nothing, which leaves two changes.
    Me().AddCombatSkillEnergy(80);
    EXPECT_TRUE(Me().IsCombatSkillEnergyFull());
    EXPECT_EQ(Me().combatEnergy, 50);
    Me().AddCombatSkillEnergy(-80);
    EXPECT_EQ(Me().combatEnergy, 0);
    EXPECT_EQ(changes, 2);
    // The handler refers to a local counter, so it must go before the test returns.
    EventDispatcher::RemoveOwner(kOnCombatSkillEnergyChange, this);

    AddRows(Configs::BattleConfig(), {{.Id = 3001, .ParamInt1 = {0}}});
    EXPECT_THAT([] { BattleCharacterData::CombatSkillEnergyMaxLimit(); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("BattleConfig row 3001 gives no energy limit")));
}

TEST_F(RecordsTest, ConditionsReachTheSkillThatTheyName) {
    Parse({{10002, 102},
           {30003, 0, 0, 103},
           {30005, 0, 104},
           {40010, 107},
           {10009, 105},
           {10009, 105},
           {10029, 106},
           {10062, 106}});
    // The place of the skill id depends on the kind of row: second in 10002, fourth in 30003,
    // third in 30005. Equal rows are both kept, hence 2 for skill 105, and a skill without
    // conditions may have no list at all.
    for (const auto [skill, count] : {std::pair{101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 2}, {106, 0}, {107, 0}}) {
        const SharedConditions* rows = Me().GetSkillCondition(static_cast<SkillID>(skill));
        EXPECT_EQ(rows ? rows->size() : 0, count) << skill;
    }
    EXPECT_EQ(Me().initialSkills, std::vector{SkillID::ChainLightning});
}

TEST_F(RecordsTest, ABadOrSkippedConditionCostsOnlyItself) {
    LogCapture log;
    Parse({{10014, 0.25f, 0, 0, 10}, {}, {10014, 0.5f}, {40004}, {10009, 102}, {10014, 0.25f, 0, 0, 20}}, "me",
          {10009, 40004});
    // The empty row and the 10014 row that is too short give the two errors. The whole 10014 rows
    // add their chances, 0.25 + 0.25, but not their cooldowns.
    EXPECT_EQ(log.errors.size(), 2);
    EXPECT_EQ(Me().probabilityOneShotKill.killChance, 0.5f);
    EXPECT_EQ(Me().probabilityOneShotKill.cooldown, 20);
    EXPECT_EQ(Me().roundStartRemainSelectBuffSKillNum, 0);
    EXPECT_TRUE(Me().initialSkills.empty());
}

TEST_F(RecordsTest, ASkillLevelBringsTheConditionsOfEveryLevelUpToIt) {
    AddRows(Configs::SkillLevel(), {{.ID = 9990001, .Levels = 1, .SkillID = 999, .LevelUpAttribute = {{10057, 1}}},
                                    {.ID = 9990002, .Levels = 2, .SkillID = 999, .LevelUpAttribute = {{10057, 2}}},
                                    {.ID = 9990003, .Levels = 3, .SkillID = 999, .LevelUpAttribute = {{10057, 4}}}});
    // The values 1, 2 and 4 show which levels were applied: level 2 gives 1 + 2 = 3, while taking
    // in level 3 would give 7.
    Me().SetSkillLv("me", static_cast<SkillID>(999), 2);
    EXPECT_EQ(Me().TotalDmgAddRate, 3);
}

TEST_F(RecordsTest, WallConditionsShapeTheLiveWall) {
    AddRows(Configs::FortressLevel(), {{.Level = 77, .Hp = 5000}});
    BattleWallDataMgr::GetBattleWallData("me")->wallLv = 77;
    Parse({{20001, 300, -5},
           {20006, 0.2f},
           {20002, 5, 100},
           {20002, 3, 20},
           {20002, 5, 50},
           {20005, 2, 1.5f},
           {20005, -1, 9},
           {20007, 0.25f},
           {20007, 0.5f}});
    const WallData wall = StartWall(BattleMode::Normal, "me");
    // The fifth that row 20006 adds is of the level's 5000 and not of the flat 300: 5000 + 1000 +
    // 300. Healing rows for the same kill count merge, so 5 gets 100 + 50, and a reflect count of
    // -1 adds no entry.
    EXPECT_EQ(wall.wallHp, 6300);
    EXPECT_EQ(wall.maxWallShield, 6300);
    EXPECT_EQ(wall.wallRecoverHpKillMonsList, (std::vector<WallModifiers::KillHealing>{{5, 150}, {3, 20}}));
    EXPECT_EQ(wall.immuneReflectList, (std::vector{1.5f, 1.5f}));
    EXPECT_EQ(wall.nearWallAddDmge, 0.75f);
    EXPECT_EQ(wall.nearWallAddDmgeDist, 5);
}

TEST_F(RecordsTest, ATeamDefendsTheBetterWallWithTheBetterRevivalButArenaWallsAreTheirOwn) {
    Parse({{10058, 0.75f, 1, 0.5f, 0, 3}});
    Parse({{10058, 0.25f, 9, 1, 0, 0}, {20001, 500, 0}}, "mate");
    BattleLaunchState::bestWallFightValUid = "mate";
    EXPECT_EQ(StartWall(BattleMode::Arena, "me").wallHp, 3000);
    EXPECT_EQ(StartWall(BattleMode::Arena, "mate").wallHp, 3500);
    EXPECT_EQ(StartWall(BattleMode::TeamElite, "me").wallHp, 3500);

    // The mode is still TeamElite from the last StartWall, so the records are merged for a team
    // here.
    BattleCharacterDataMgr::OnInit(nullptr);
    EXPECT_EQ(BattleCharacterDataMgr::mergeData->uid, "mate");
    EXPECT_EQ(BattleCharacterDataMgr::mergeData->battleSpecialCondition.RevivalAbility.revivalsLeft, 1);
}

}  // namespace
}  // namespace wk
