/*
 * Checks the searches that skills use to pick targets, the directions of their shots, the text of
 * damage numbers and the debuffs passed on by a hit. QueryTest runs its tests twice, once with
 * colliders and once with the grid of BattleLogicArea, and expects the same monsters from both
 * except at the cap. Place spawns dummies whose instance ids follow the order of the list, a query
 * fills the shared list found, and Found empties it into a set of ids to compare.
 */
#include <algorithm>
#include <set>

#include "battle/query/battle_helper.h"
#include "battle/query/battle_logic_area.h"
#include "battle/skills/skill_data.h"
#include "battle/skills/skill_item_data.h"
#include "core/log/log.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/plain_skills.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

using Ids = std::set<int>;
constexpr int kDummy = 9001;

// Angles are measured from straight up, positive to the left and negative to the right, so only
// direction counts and not length. A wrong size ends this helper before it can index past the
// shorter list.
void ExpectAngles(const std::vector<Vec2>& directions, const std::vector<float>& degreesFromUp) {
    ASSERT_EQ(directions.size(), degreesFromUp.size());
    for (size_t i = 0; i < directions.size(); ++i)
        EXPECT_NEAR(SignedAngle({0, 1}, directions[i]), degreesFromUp[i], 0.1) << i;
}

// Shortening starts above 100000 and the step to M above 10000000, so both limits themselves keep
// the smaller form. The unit is chosen before rounding, which is why 9999999 reads 10000.0k.
// Negative values stay whole.
TEST(BattleHelperTest, DamageNumbersAreShortenedFromSixDigitsOn) {
    // A whole number of millions keeps its trailing space; thousands use a lower-case k.
    const std::pair<int64_t, const char*> cases[] = {{-5, "-5"},           {100000, "100000"}, {100001, "100.0k"},
                                                     {150000, "150k"},     {123456, "123.5k"}, {9999999, "10000.0k"},
                                                     {10000000, "10000k"}, {20000000, "20M "}, {12345678, "12.3M"},
                                                     {-200000, "-200000"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(BattleHelper::FormatAbbrDmgeNum(value), text) << value;
}

// Five shots, 10 degrees apart. A target in the middle strip leaves two to the right and two to
// the left; at 5 there is none left on the right, so the rest go left; 6 is treated like the
// leftmost strip and they all go right.
TEST(BattleHelperTest, ASalvoStartsAtItsTargetsStripAndGoesRightThenLeft) {
    const std::pair<float, std::vector<float>> cases[] = {
        {1, {0, -10, -20, 10, 20}}, {5, {0, 10, 20, 30, 40}}, {6, {0, -10, -20, -30, -40}}};
    for (const auto& [targetX, angles] : cases) {
        std::vector<Vec2> shots;
        BattleHelper::GetSalvoShotOrientations(5, 10, {targetX, 0, 0}, {0, 2}, shots);
        ExpectAngles(shots, angles);
    }
}

// -5.5 and -4.5 are one unit apart but land in cells 0 and 2, as each half goes to the even side.
// 1e30 would not fit an int, so it must be limited to 21 before it is converted.
TEST(BattleLogicAreaTest, CellsRoundHalvesToEvenAndStopJustOutsideTheGrid) {
    EXPECT_EQ(BattleLogicArea::GetAreaIndex({{-5.5f, -9}, {-4.5f, 1e30f}}), (AreaRange{{0, -1}, {2, 21}}));
}

/// Runs with colliders and with the grid.
class QueryTest : public BattleTest, public testing::WithParamInterface<bool> {
protected:
    // The switch, the skills and the dummy's row must be in place before StartTraining begins the
    // battle that uses them.
    void SetUp() override {
        BattleTest::SetUp();
        BattleLogicArea::isOpen = GetParam();
        UsePlainSkills();
        AddDummy(kDummy);
        StartTraining();
    }

    /// Their instance ids count from 1.
    void Place(const std::vector<Vec2>& places) {
        for (const Vec2& place : places) LevelMgr::SpawnExtraMonster(kDummy, Vec3(place, 0), ports::Uid());
        driver.Advance(0.2f);
        // Dummies do not walk, and only a move files a monster in the grid.
        if (!GetParam()) return;
        // A second Place files the earlier monsters again, and they must still be found only once.
        for (const MonsterPtr& mons : MonsterMgr::GetMonsterList()) BattleLogicArea::OnMonsMove(*mons, kUp);
    }

    // Taking the list out leaves it empty for the next query. A set would hide a monster found
    // twice, so each insert is checked.
    Ids Found() {
        Ids ids;
        for (const MonsterPtr& mons : std::exchange(found, {})) EXPECT_TRUE(ids.insert(mons->monsterInstanceId).second);
        return ids;
    }

    MonsterList found;
};

INSTANTIATE_TEST_SUITE_P(Battle, QueryTest, testing::Bool(),
                         [](const auto& run) { return run.param ? "Grid" : "Colliders"; });

TEST_P(QueryTest, EachShapeFindsTheLivingMonstersThatItTouches) {
    Place({{0, 0}, {0, 3}, {3.1f, 0}, {-4, 4}, {0, 0}});
    // Number 5 shares its place with number 1, so a shape that still found the dead would show a 5
    // wherever it shows a 1.
    Hurt(MonsterMgr::GetMonster(5), 100);

    // The last argument leaves out one instance id. Number 3 stands at 3.1, just outside the
    // radius, but its body reaches in, as the ring below shows; here it is missing only because it
    // is excluded.
    BattleHelper::FindMonsWithCircle({0, 0}, 3, {}, found, 3);
    EXPECT_EQ(Found(), (Ids{1, 2}));
    BattleHelper::FindMonsWithRing({0, 0}, 3, 1, {}, found);
    EXPECT_EQ(Found(), (Ids{2, 3}));
    BattleHelper::FindMonsWithSector({0, 0}, 9, 20, {1, 0}, {}, found);
    EXPECT_EQ(Found(), (Ids{3}));
    BattleHelper::FindMonsWithArea({-0.1f, -1}, {0.1f, 5}, {}, found);
    EXPECT_EQ(Found(), (Ids{1, 2}));
    // The box is 12 long, so it reaches 6 from its centre. Turned by 45 degrees it leans left and
    // covers (-4, 4), which is about 5.66 away.
    BattleHelper::FindMonsWithBox({0, 0}, {0.5f, 12}, 45, {}, found);
    EXPECT_EQ(Found(), (Ids{1, 4}));

    // Number 4 is the farthest but excluded, so 3 at 3.1 beats 2 at 3.
    EXPECT_EQ(BattleHelper::FindMonsWithCircleMaxDist({0, 0}, 9, {}, std::array{4})->monsterInstanceId, 3);
    EXPECT_EQ(BattleHelper::FindMinAngleMonsWithCircle({0, -5, 0}, {0, 0, 0}, 9, {}, 1)->monsterInstanceId, 2);
    EXPECT_EQ(BattleHelper::GetRandomMonsterWithCircle({4, 8}, 1, {}), nullptr);
}

TEST_P(QueryTest, ARandomDrawTakesTheSidesListAsItStandsAndSkipsOnlyTheExcludedOne) {
    Place({{0, 0}});
    const MonsterPtr only = MonsterMgr::GetMonster(1);
    // The only monster is the excluded one, so there is nothing to draw. Below, 0 excludes nobody,
    // because ids count from 1.
    EXPECT_EQ(BattleHelper::GetRandomMonster(1, {}), nullptr);
    // A dying monster is still on its side's list while its death is heard, and a draw may take it.
    MonsterPtr drawn;
    only->onDeathAct.Add([&] { drawn = BattleHelper::GetRandomMonster(0, {}); });
    Hurt(only, 100);
    EXPECT_EQ(drawn, only);
    EXPECT_EQ(BattleHelper::GetRandomMonster(0, {}), nullptr);
}

TEST_F(BattleTest, TheGridFindsMonstersCellByCellFromTheBottomRow) {
    BattleLogicArea::isOpen = true;
    AddDummy(kDummy);
    StartTraining();
    // The upper monster is spawned first and gets id 1. Both are 1.5 from the centre of the
    // circle, so neither age nor distance can explain that id 2 is found first.
    for (const Vec2& place : {Vec2(0, 3), Vec2(0, 0)}) BattleLogicArea::OnMonsMove(*Spawn(kDummy, place), kUp);
    BattleLogicArea::Found near;
    BattleLogicArea::FindCircleMons({0, 1.5f}, 3, {}, near);
    ASSERT_EQ(near.size(), 2);
    EXPECT_EQ(near[0]->monsterInstanceId, 2);
    EXPECT_EQ(near[1]->monsterInstanceId, 1);
}

TEST_P(QueryTest, ACrowdIsFoundWholeUpToTheCap) {
    Place(std::vector<Vec2>(80, {0, 0}));
    LogCapture log;
    const bool info = Log::isOpenLog();
    // The lines counted below need the info log, so it is switched on for this one query and then
    // put back as it was.
    Log::SetLogSwitcher(true, true, true);
    BattleHelper::FindMonsWithCircle({0, 0}, 1, {}, found);
    Log::SetLogSwitcher(info, true, true);
    EXPECT_EQ(Found().size(), 80);
    if (!GetParam()) {
        // The growth is logged between two listings of the first five objects found.
        EXPECT_EQ(log.warnings, std::vector<std::string>{"Resizing array to size:100! - checkSize:80"});
        EXPECT_EQ(std::ranges::count_if(log.all,
                                        [](const std::string& line) { return line.starts_with("Detected object: "); }),
                  10);
    }
    Place(std::vector<Vec2>(240, {0, 0}));
    BattleHelper::FindMonsWithCircle({0, 0}, 1, {}, found);
    // 80 + 240 = 320 monsters stand here. The grid returns them all, while the collider search
    // stops at 300.
    EXPECT_EQ(Found().size(), GetParam() ? 320 : 300);
}

TEST_F(BattleTest, ASplitShotAimsAtOtherMonstersAndThenAnywhereUpwards) {
    AddDummy(kDummy);
    StartTraining();
    for (const Vec2& place : {Vec2(0, 0), Vec2(-2, 0), Vec2(-2, 2)}) Spawn(kDummy, place);
    std::vector<Vec2> shots;
    // Only two other monsters are left to aim at, the one at (-2, 2) and the one at (-2, 0), so
    // the third shot has no target and may go anywhere in the upper half.
    BattleHelper::GetSplitShootOrientations(3, Vec3(0), 1, shots, kUp, {}, 1);
    EXPECT_GE(shots.at(2).y, 0);
    ExpectAngles({shots[0], shots[1]}, {45, 90});

    shots.clear();
    BattleHelper::GetSplitShootOrientations(1, Vec3(0), 2, shots, kUp, {}, 1);
    // These four directions are fixed: none of them points at a monster, which stand at 45 and 90
    // degrees.
    ExpectAngles(shots, {-60, -120, 120, 60});
}

TEST_F(BattleTest, AHitPassesOnTheDebuffsOfItsItemAndOfTheSkillsConditions) {
    UsePlainSkills();
    AddDummy(kDummy);
    // Only this condition may take effect. The second has 0 where the others have 100, and the
    // third names item 101002 while the hit comes from 101001.
    Record().AddSkillCondition(SkillID::BraveShoot, {10004, 101, 0, 20006, 100, 1});
    Record().AddSkillCondition(SkillID::BraveShoot, {10004, 101, 0, 20002, 0, 1});
    Record().AddSkillCondition(SkillID::BraveShoot, {10004, 101, 101002, 20009, 100, 1, 0.5f});
    Record().backMonsterToStartPosRate = {.chance = 1, .cooldown = 60};
    StartTraining();
    const SkillData& skill = *Skills().AddSKill(SkillID::BraveShoot, false)->skillData;
    NewSkillItemData item;
    item.skillItemID = static_cast<SkillItemID>(101001);
    item.isCanTriggerCondition = item.isCanIgnite = true;
    item.igniteData = {0, 1, 5};

    // No time passes between the two hits, so the 60 of cooldown is still running at the second
    // one: the first monster is sent home for certain, the other is not. The remaining debuffs
    // have no such limit and reach both.
    for (const bool isSentHome : {true, false}) {
        const MonsterPtr mons = Spawn(kDummy);
        BattleHelper::AddDebuffToMons(mons.get(), item, skill);
        for (const BuffID id : {BuffID::Ignite, BuffID::Stun}) EXPECT_TRUE(mons->buffComp.IsHaveBuff(id));
        for (const BuffID id : {BuffID::Freeze, BuffID::CommonSlowDown}) EXPECT_FALSE(mons->buffComp.IsHaveBuff(id));
        EXPECT_EQ(mons->buffComp.IsHaveBuff(BuffID::BackHome), isSentHome);
    }
}

}  // namespace
}  // namespace wk
