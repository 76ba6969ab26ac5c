/*
 * Drives monsters through whole frames of a running battle and checks what can be seen from
 * outside: position, wall damage, sprites, bullets, events and the order of the monster list.
 * ActorTest supplies the scene, Make and Spawn put monsters in it, and the driver moves time on.
 * Many effects show only after a step, so the tests advance between an action and its check, and
 * leave that out where something must happen at once. Level, map and wall settings are shared
 * state and are set before the monsters that depend on them.
 */
#include "battle/actors/mons_tracking_point.h"
#include "battle/actors/monster_animation.h"
#include "battle/actors/monster_bullet.h"
#include "battle/skills/skill_data.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/sprite/sprite.h"
#include "net/events.h"
#include "tests/battle/actor_fixture.h"

namespace wk {
namespace {

using MonsterTest = ActorTest;

// Walks the tree under each scene root and counts the T components that are active and enabled, so
// a pooled or switched-off object is left out.
template <class T>
int RunningCount() {
    int count = 0;
    for (const Ref<Node>& root : Scene::Roots()) {
        for (const Ref<T>& found : root->GetComponentsInChildren<T>()) count += found->IsActiveAndEnabled();
    }
    return count;
}

// The rates multiply: 1000 x 1.5 x 1.2 = 1800, where adding them would give 1700. Attack is 5 x
// 0.5 = 2.5 and is kept as the whole number 2.
TEST_F(MonsterTest, StatsFollowTheLevelAndTheWave) {
    Level().hpAddRate = 1.5f;
    Level().attackAddRate = 0.5f;
    Level().WaveAttributeConfigDic[1] = {.wave = 1, .hpRate = 20};
    const MonsterPtr mons = Make([](auto& row) { row.Damage = 5; });
    EXPECT_EQ(mons->maxHp, 1800);
    EXPECT_EQ(mons->attackVal, 2);
}

TEST_F(MonsterTest, WalksToTheStopLineAndStrikesThereDespiteRounding) {
    Map().hitPosY = 1.9f;
    const MonsterPtr mons = Make(Striker, {}, {0, 3.4f});
    // The comparison is exact on purpose: the walk must end on this very float, because 1.9 has no
    // exact binary form and a monster that stopped a hair short might never count as arrived.
    driver.WaitUntil("the stop line", [&] { return mons->planePos.y == 1.9f + 1; });
    // The first strike lands between 1.6 and 2 seconds after the arrival, not on arrival.
    driver.Advance(1.6f);
    EXPECT_EQ(WallLoss(), 0);
    driver.Advance(0.4f);
    EXPECT_EQ(WallLoss(), 100);

    // A stun takes back the strike that is under way.
    driver.Advance(0.4f);
    Apply(mons, StunData{1, 0.1f});
    driver.Advance(1);
    EXPECT_EQ(WallLoss(), 100);
}

// The spawn line is a ceiling for forced moves from below. It does not pull down a monster that
// already stands above it, as the last case shows.
TEST_F(MonsterTest, AForcedStepStopsAtTheSpawnLine) {
    using Seconds = DeltaValFloatPlain;
    const float line = Map().monsSpawnMapY;
    const auto expectEnd = [&](const char* name, float from, BuffArgs record, float to) {
        const MonsterPtr mons = Make({}, {}, {0, from});
        Apply(mons, record);
        driver.Advance(1.5f);
        EXPECT_NEAR(mons->planePos.y, to, 0.02f) << name;
    };
    // The second value of both records is the distance. From 1 below the line, 3 upwards is cut to
    // 1, while 0.5 is carried out in full.
    expectEnd("a knock-back past the line", line - 1, RepelData{Seconds(0.5f), Seconds(3)}, line);
    expectEnd("a knock-back short of it", line - 1, RepelData{Seconds(0.5f), Seconds(0.5f)}, line - 0.5f);
    expectEnd("a pull up past it", line - 1, PullData{1, 5, 0, {0, line + 4, 0}}, line);
    // Downwards the line plays no part: the pull covers its 2 units and ends at line - 3, short of
    // the target at line - 5.
    expectEnd("a pull down", line - 1, PullData{1, 2, 0, {0, line - 5, 0}}, line - 3);
    expectEnd("a knock-back of one that came in above it", line + 3, RepelData{Seconds(0.5f), Seconds(1)}, line + 3);
}

// Both monsters are gone before their own strike has returned, the boss through the strike itself
// and the other through damage that the wall reflects. The strike code must therefore cope with
// its monster ending halfway.
TEST_F(MonsterTest, EndsCleanlyInTheMiddleOfItsOwnStrike) {
    const Vec2 atWall{0, Map().hitPosY + 1};
    const MonsterPtr boss = Make(
        [](auto& row) {
            Striker(row);
            row.Type = ToInt(MonsterType::ChallengeBoss);
        },
        {{1003, 1, 1, 2, 100}}, atWall);
    Hurt(boss, 500);
    driver.WaitUntil("the strike", [&] { return boss->isDestroy; });
    EXPECT_EQ(Wall().maxWallHp, Wall().initMaxWallHp - Wall().initMaxWallHp * 15 / 100);

    Wall().wallReflectPercentDmge = 10;
    const MonsterPtr reflected = Make(Striker, {{1003, 1, 1, 2, 100}}, atWall);
    driver.WaitUntil("the reflection", [&] { return reflected->isDeath; });
    // Both endings count as kills.
    EXPECT_EQ(Level().killedMonsNum, 2);
}

// The list runs from the wall upwards, so the victim stands at index 0 and the killer at 1. Once
// the victim is removed the killer slides to 0, and a loop that counts down by index would update
// it a second time.
TEST_F(MonsterTest, IsUpdatedOnceAFrameWhenAnotherDiesMeanwhile) {
    const MonsterPtr victim = Make({}, {}, {0, 0});
    const MonsterPtr killer = Make({}, {}, {0, 5});
    int updates = 0;
    killer->onMoveAct.Add([&] {
        ++updates;
        Hurt(victim, victim->hp);
    });
    driver.Step();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(MonsterMgr::GetMonsterList(), MonsterList{killer});
}

// With one frame in each flip book, 0 is the only valid index. The monster starts half a unit from
// its stop line, so three seconds take it through both walking and striking.
TEST_F(MonsterTest, ASingleFrameFlipBookStaysInRange) {
    const MonsterPtr mons = Make(Striker, {}, {0, Map().hitPosY + 1.5f});
    const Ref<MonsterAnimation> animation = mons->obj()->GetComponentInChildren<MonsterAnimation>();
    animation->moveSprites.resize(1);
    animation->attackSprites.resize(1);
    driver.Advance(3);
    EXPECT_EQ(animation->spriteRenderer->sprite, animation->attackSprites[0]);
}

TEST_F(MonsterTest, FlashesAndGoesBackToItsPoolClean) {
    const MonsterPtr mons = Make();
    const Ref<SpriteRenderer> body = mons->obj()->GetComponentInChildren<SpriteRenderer>();
    mons->avatar.SetAlpha(0.45f);
    Hurt(mons, 1);
    EXPECT_EQ(body->color, Color(1, 0, 0, 0.45f));
    // The flash is still on after 0.15 seconds and over by 0.25. Tint and fade are separate, so
    // the alpha of 0.45 lasts through both changes.
    driver.Advance(0.15f);
    EXPECT_EQ(body->color, Color(1, 0, 0, 0.45f));
    driver.Advance(0.1f);
    EXPECT_EQ(body->color, Color::kWhite.WithAlpha(0.45f));
    // Dies in mid-flash and half faded; the body must go back to plain white with full alpha, or
    // the next monster to use it would start out tinted.
    Hurt(mons, 1);
    KillAll();
    EXPECT_EQ(body->color, Color::kWhite);
}

TEST_F(MonsterTest, ABossKilledWhileItLoadsStillDropsItsAward) {
    int awards = 0;
    EventDispatcher::Add(kNeedOpenBattleBossSkillOptionPanel, [&] { ++awards; });
    Wall().wallHp = 1;  // So that healing the wall is on offer.
    const MonsterPtr boss = LevelMgr::SpawnExtraMonster(3001, {}, ports::Uid());
    // Without this the test could pass for a boss that had already loaded, which is not the case
    // in question.
    ASSERT_FALSE(boss->obj());
    Hurt(boss, boss->hp);
    driver.Advance(1.5f);
    EXPECT_EQ(awards, 1);
}

// HeadOffset is set to 2 so that a bar placed by height would sit at y 7; the expected place is 5
// + 1 = 6.
TEST_F(MonsterTest, ABossCarriesItsHpBarOneUnitAboveItsPlacePositionWhateverItsHeight) {
    const MonsterPtr boss = Make(
        [](auto& row) {
            row.Type = ToInt(MonsterType::Boss);
            row.HeadOffset = 2;
        },
        {}, {1, 5});
    Ref<SpriteRenderer> bar;
    // The bar is not there right after the spawn, so the scene is searched again each frame until
    // a node named HudHp turns up.
    driver.WaitUntil("the HP bar", [&] {
        for (const Ref<Node>& root : Scene::Roots()) {
            for (const Ref<SpriteRenderer>& found : root->GetComponentsInChildren<SpriteRenderer>()) {
                if (found->GetNode()->Name() == "HudHp") bar = found;
            }
        }
        return bar != nullptr;
    });
    EXPECT_EQ(bar->GetNode()->Parent()->Position(), boss->planePos + Vec3(0, 1, 0));
    EXPECT_EQ(bar->width, 1);
    // 750 of 1000 HP are gone, which leaves a quarter of the full width of 1. The bar follows on
    // the next step.
    Hurt(boss, 750);
    driver.Step();
    EXPECT_FLOAT_EQ(bar->width, 0.25f);
}

// The first error says that id 77 is not in the monster table, the second that a mode with several
// maps spawned a monster without a Uid. Each spawn must return nothing and leave the list empty.
TEST_F(MonsterTest, BadSpawnsLeaveNothingBehind) {
    driver.ExpectError("不存在于配表中的怪物id:77");
    EXPECT_FALSE(MonsterMgr::SpawnMonster(77, {}, false, {}));
    driver.ExpectError("多地图的模式产怪未分配Uid!");
    BattleMain::curBattleMode = BattleMode::ArenaNew;
    EXPECT_FALSE(MonsterMgr::SpawnMonster(1001, {}, false, {}));
    // The mode is global, so it is put back before the battle goes on.
    BattleMain::curBattleMode = BattleMode::Normal;
    EXPECT_TRUE(MonsterMgr::monsters.empty());
}

TEST_F(MonsterTest, TargetsComeByThreatRangeAndVisibility) {
    const MonsterPtr far = Make({}, {}, {0, 8});
    const MonsterPtr aside = Make({}, {}, {4.5f, -4});
    const MonsterPtr elite = Make([](auto& row) { row.Type = ToInt(MonsterType::Elite); }, {}, {0, -1});
    const MonsterPtr unseen = Make({}, {{1019, 100}}, {0, -3});
    // Rank comes before place: the elite leads although two others are lower. The rest follow by
    // height, at -4, -3 and 8.
    EXPECT_EQ(MonsterMgr::GetMonsterList(), (MonsterList{elite, aside, unseen, far}));

    SkillData skill;
    skill.owner = PlayerMgr::mainPlayer.get();
    skill.attackType = SkillAttackType::Rectangle;
    skill.attackRange.SetBaseVal(10);
    MonsterList found;
    MonsterMgr::FindInAttackRangeMaxThreatMons(skill, 9, found);
    // The unseen monster is passed over although it is listed ahead of the far one, which is out
    // of range.
    EXPECT_EQ(found, (MonsterList{elite, aside}));
    EXPECT_EQ(MonsterMgr::FindInAttackRangeMaxThreatMons(skill, 10.f, 1), aside);
    EXPECT_EQ(MonsterMgr::FindInAttackRangeMaxThreatMons(skill, 6.f), nullptr);
    EXPECT_EQ(MonsterMgr::FindMaxThreatMonsWithAngle(skill, 20, 1), elite);
    Apply(elite, StunData{1, 5});
    // With the elite stunned, a search that leaves out stunned monsters moves on to the next in
    // rank.
    EXPECT_EQ(MonsterMgr::FindMaxThreatMonsWithAngleNoBuff(skill, BuffID::Stun), aside);
}

TEST_F(MonsterTest, ACrowdThatTurnsAboutInOneFrameIsSortedWhole) {
    // A file of monsters from the wall; then each takes its mirror's place at once, so that the order of the last frame
    // is the reverse of the new one.
    constexpr int kCrowd = 40;
    const auto placeOf = [](int i) { return Vec2(0, 5 + 0.1f * static_cast<float>(i)); };
    MonsterList crowd{Make({}, {}, placeOf(0))};
    for (int i = 1; i < kCrowd; ++i) crowd.push_back(Spawn(crowd.front()->monsterId, placeOf(i)));
    ASSERT_EQ(MonsterMgr::GetMonsterList(), crowd);
    // Monster 0 jumps from 5 to 8.9 and monster 39 the other way. All 40 x 39 / 2 = 780 pairs are
    // now in the wrong order, so a sort that only mends a few neighbours a frame would not finish.
    for (int i = 0; i < kCrowd; ++i) crowd[i]->planePos = Vec3(placeOf(kCrowd - 1 - i), 0);
    driver.Step();
    std::ranges::reverse(crowd);
    EXPECT_EQ(MonsterMgr::GetMonsterList(), crowd);
}

TEST_F(MonsterTest, BulletsFlyUntilTheyLandOrTheBattleEnds) {
    const MonsterPtr shroom = Spawn(1007, {0, Map().hitPosY + 5});
    // Exactly one bullet in the air; none and two both read as false.
    const auto isFlying = [] { return RunningCount<MonsterBullet>() == 1; };
    driver.WaitUntil("a bullet", isFlying);
    EXPECT_EQ(WallLoss(), 0);
    driver.Advance(0.7f);
    EXPECT_FALSE(isFlying());
    EXPECT_EQ(WallLoss(), shroom->attackVal);
    driver.WaitUntil("the next", isFlying);
    // No frame runs between the end of the battle and the check, so the bullet has to be stopped
    // within this call.
    BattleRound::OverGame(false, true);
    EXPECT_FALSE(isFlying());
}

// The event carries only the instance id, and the marker takes up the position on the next step.
TEST_F(MonsterTest, TheCrosshairFollowsTheTappedMonsterUntilItDies) {
    const MonsterPtr mons = Make({}, {}, {2, 3});
    const Ref<MonsTrackingPoint> marker = MonsTrackingPoint::instance;
    EventDispatcher::Fire(kBattleMonsTrackingPoint, mons->monsterInstanceId);
    driver.Step();
    EXPECT_TRUE(marker->isTracking);
    EXPECT_EQ(marker->GetNode()->Position(), Vec3(2, 3, 0));
    KillAll();
    driver.Step();
    EXPECT_FALSE(marker->isTracking);
    // A return to login takes the crosshair away at once, before the battle's scene is left.
    EventDispatcher::Fire(kBeforeQuitGameToLogin);
    EXPECT_FALSE(MonsTrackingPoint::instance);
    Leave();
}

// Covers the shipped monster table row by row, so a new kind is tested without any change here.
// The wall gets a million HP to outlast all the strikes.
TEST_F(MonsterTest, EveryShippedKindWalksStrikesAndDiesWithItsOwnAssets) {
    Wall().wallHp = Wall().maxWallHp = 1000000;
    for (const Configs::MonsterItem& row : Configs::Monster()) {
        for (const std::string& frame : row.AnimRes) SpriteAtlas(row.AtlasPath).GetSprite(frame);
        // Starts 0.2 outside its range, so it has to walk before it can strike.
        const MonsterPtr mons = Spawn(row.ID, {0, Map().hitPosY + row.AttackRange + 0.2f});
        const int before = Wall().wallHp;
        driver.WaitUntil(row.Name, [&] { return Wall().wallHp < before; });
        // Repeats until the list is empty, so that the next kind is alone and the wall loss
        // measured is its own.
        while (!MonsterMgr::monsters.empty()) {
            KillAll();
            driver.Advance(0.2f);
        }
    }
}

}  // namespace
}  // namespace wk
