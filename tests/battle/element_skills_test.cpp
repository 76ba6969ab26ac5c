// The subtle rules of the frost, fire, stone, grenade, barrel and wind skills.

#include "battle/actors/character_display.h"
#include "battle/buffs/buff_data.h"
#include "tests/battle/skill_fixture.h"

namespace wk {
namespace {

using Item = SkillItemID;
using Id = SkillID;

/// The skill's live items of one kind, the oldest first.
std::vector<SkillItemBase*> Live(const SkillBase& skill, Item id) {
    std::vector<SkillItemBase*> found;
    for (const auto& caster : skill.skillCasters) {
        for (const auto& item : caster->skillItemList) {
            // Destroyed items can still sit in a caster's list, so they are left out here. The
            // pointers are borrowed from the casters that own the items, so look them up again
            // after the battle has been advanced.
            if (item->skillItemID == id && !item->isDestroy) found.push_back(item.get());
        }
    }
    return found;
}

// Puts the row to the skill's hook directly, without a cast. Row[0] names the condition and the
// value at index 5 the item, so {40001, 109, 0, 1, 109, 109004, 2, 1} asks for 109004 under 40001.
// The result tells whether the skill answered, not whether an item appeared: some tests below
// expect true and no new item.
bool Ask(SkillBase& skill, const ConditionRow& row) {
    return skill.OnCastSkillItem({Truncate(row[0]), ItemAt(row, 5), row});
}
// The reference leads into the skill's own record, so what a test writes through it holds for
// later casts of that skill. The record is added unlocked; passing false, as the test of locked
// records does, leaves it locked.
NewSkillItemData& Edit(SkillBase& skill, Item id) { return skill.skillData->AddSkillItemData(id, true); }

using ElementSkills = SkillTest;

// Each case casts once at one monster and counts one kind of item over the whole run. A count
// written as a sum, such as 1 + 6, holds the cast's own item and those that the condition adds,
// because both are of the same kind.
TEST_F(ElementSkills, ConditionsSpawnWhatTheyName) {
    struct Case {
        Id skill;
        ConditionRows conditions;
        Item item;
        int count;
        std::vector<int> upgrades = {};
    };
    const Case cases[] = {
        {Id::Napalm, {{10030, 102, 0, 0, 102007, 2}}, Item::NapalmAshes, 1},
        {Id::Napalm, {{40001, 102, 102001, 1, 102, 102006}}, Item::NapalmImpact, 1 + 6},
        {Id::FrostShoot, {{10026, 103, 109002}}, Item::FrostNovaOverTime, 1},
        {Id::FrostNova, {{10024, 109, 109001, 100, 0, 103004}}, Item::FrostShootNoEnhance, 2},
        {Id::FrostNova, {{10030, 109, 109001, 109}}, Item::FrostNovaExplode, 2},
        {Id::FrostNova, {{40002, 109, 109001, 1, 109, 109004, 3, 1, 0.1f}}, Item::FrostNovaFallingIceStone, 3},
        {Id::FallingStone, {{40002, 110, 110001, 1, 110, 110002, 2, 1}}, Item::FallingStoneAshes, 2},
        {Id::Grenade, {{40001, 113, 113001, 2, 113, 113005, 1}}, Item::GrenadePop, 1},
        {Id::Grenade, {{40002, 113, 113001, 1, 113, 113003, 3, 1}}, Item::GrenadeLowDistanceExplode, 3},
        // Only the bounce finds the monster stunned.
        {Id::Grenade, {{10032, 113, 113001, 20006, 100, 113002}}, Item::GrenadeExplode, 1, {11305}},
        {Id::Barrel, {{10020, 106, 106003}}, Item::BarrelExplode, 1},
        {Id::Barrel, {{40002, 106, 106001, 1, 106, 106004, 1}}, Item::Barrel, 1 + 7},
        {Id::Storm, {{40001, 114, 114001, 1, 114, 114005, 4}}, Item::Storm, 1 + 4},
        {Id::Storm, {{40001, 114, 114001, 1, 114, 114006, 3, 2}}, Item::ElectricityStorm, 3},
        {Id::Storm, {{10030, 114, 0, 0, 114001}, {10030, 114, 0, 0, 114001}}, Item::Storm, 1 + 2, {11411}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.conditions));
        // The cases share one battle, so the skills and conditions of the last case have to go
        // before the next is learned, or their items would enter its count.
        Skills().ClearAllNowSkills();
        const MonsterPtr mons = Spawn(kSturdy);
        ASSERT_TRUE(Learn(c.skill, c.upgrades, c.conditions).CastSkill());
        EXPECT_EQ(RunOut()[c.item], c.count);
        // Twice the health it has left kills the monster, so the next case meets only its own.
        Hurt(mons, 2 * mons->hp);
    }
}

// The two rows differ only in their first value. Both are answered with true, but 40001 drops
// nothing, while 40008 drops the 2 stones that the row gives at index 6.
TEST_F(ElementSkills, TheNovaDropsStonesOnlyForANewHitOrACast) {
    Spawn(kSturdy);
    SkillBase& nova = Learn(Id::FrostNova);
    EXPECT_TRUE(Ask(nova, {40001, 109, 0, 1, 109, 109004, 2, 1}));
    EXPECT_EQ(RunOut()[Item::FrostNovaFallingIceStone], 0);
    EXPECT_TRUE(Ask(nova, {40008, 109, 0, 1, 109, 109004, 2, 1}));
    EXPECT_EQ(RunOut()[Item::FrostNovaFallingIceStone], 2);
}

TEST_F(ElementSkills, TheNovaPassesOverTheFrozenAndItsCoreFreezesLonger) {
    const MonsterPtr centre = Spawn(kSturdy, {0, -3});
    const MonsterPtr rim = Spawn(kSturdy, {1.5f, -3});
    const MonsterPtr far = Spawn(kSturdy, {0, 3});
    ASSERT_TRUE(Learn(Id::FrostNova, {10902}).CastSkill());
    // Long enough for the first nova to land and freeze the near pair, and too short for anything
    // to reach the far monster.
    driver.Advance(0.2f);
    // The rim stands 1.5 from the centre and is frozen too, but for 0.8 seconds less. Comparing
    // the two leaves the freeze's base length out of the test.
    EXPECT_NEAR(centre->buffComp.GetHardControlMaxTime() - rim->buffComp.GetHardControlMaxTime(), 0.8f, 0.01f);
    EXPECT_EQ(DamageTo(far), 0);
    RunOut();
    // The far monster stands 6 from the centre. A nova that chose the frozen pair again would
    // leave it unhurt.
    EXPECT_GT(DamageTo(far), 0);
}

TEST_F(ElementSkills, TheNovaCutsItsCooldownOnlyForAnExactNumberOfHits) {
    SkillBase& nova = Learn(Id::FrostNova, {}, {{30007, 109, 109001, 2, 0.4f}});
    // The monsters are not removed between rounds, so the casts hit 1, 2 and 3 of them. The row
    // asks for exactly 2 hits and cuts 0.4, so the cooldown is whole, then 0.6 of itself, then
    // whole again.
    for (const float share : {1.f, 0.6f, 1.f}) {
        Spawn(kSturdy);
        ASSERT_TRUE(nova.CastSkill());
        RunOut();
        EXPECT_NEAR(nova.nextCastTime - nova.lstCastTime, share * nova.skillCfgItem.CD, 0.001f);
    }
}

TEST_F(ElementSkills, TheNovaShattersIntoAsManySplintersAsItsUpgradesSay) {
    Spawn(kSturdy, {0, -3});
    SkillBase& nova = Learn(Id::FrostNova, {10906, 10907});
    ASSERT_TRUE(nova.CastSkill());
    // The splinters belong to the icicle skill although the nova sets them off. As long as that
    // skill is not learned, the nova shatters into nothing.
    EXPECT_EQ(RunOut()[Item::FrostShootSplitBullet], 0);

    Spawn(kSturdy, {-3, 3});
    Spawn(kSturdy, {3, 3});
    SkillBase& frost = Learn(Id::FrostShoot);
    ASSERT_TRUE(nova.CastSkill());
    // The splinters are looked up on the icicle skill, not on the nova, and counted as soon as
    // they appear, before hits can remove some of them.
    driver.WaitUntil("splinters", [&] { return !Live(frost, Item::FrostShootSplitBullet).empty(); });
    EXPECT_EQ(Live(frost, Item::FrostShootSplitBullet).size(), 8);
    // They do not teach the icicles to split.
    EXPECT_FALSE(frost.skillData->IsUnlockSkillItemData(Item::FrostShootSplitBullet));
}

TEST_F(ElementSkills, OddFrostCountsStillFireAndEnd) {
    SkillBase& frost = Learn(Id::FrostShoot, {10203});
    // Nothing is cast here, so the one live icicle comes from the row alone. A volley of one has
    // to fly down the middle, hence the x of 0.
    Ask(frost, {40001, 103, 0, 1, 103, 103005, 1});
    driver.Advance(0.2f);
    ASSERT_EQ(Live(frost, Item::FrostShoot).size(), 1);
    EXPECT_EQ(Live(frost, Item::FrostShoot)[0]->GetLogicObjPos().x, 0);

    // Only four fixed directions exist, and none of the splinters hits the monster that it came out of.
    Edit(frost, Item::FrostShootSplitBullet).moveType = 2;
    // Six are wanted but only 4 appear, one for each direction.
    Edit(frost, Item::FrostShootSplitBullet).salvoShotCount = 6;
    Spawn(kSturdy, {0, 3});
    EXPECT_EQ(RunOut()[Item::FrostShootSplitBullet], 4);
    // The single hit is the icicle's own. A splinter that struck the monster it came out of would
    // raise the count.
    EXPECT_EQ(frost.skillData->totalDmgeNum, 1);
}

// With a first parameter of 1 the centre reaches 0.5 from the point of impact. The monster at
// exactly 0.5 still takes the full damage, the one at 0.6 does not, so the limit itself belongs to
// the centre.
TEST_F(ElementSkills, AStoneHitsHarderUpToTheRimOfItsCentre) {
    const MonsterPtr centre = Spawn(kSturdy, {0, -3});
    const MonsterPtr rim = Spawn(kSturdy, {0, -2.5f});
    const MonsterPtr outside = Spawn(kSturdy, {0, -2.4f});
    SkillBase& stone = Learn(Id::FallingStone, {11003});
    Edit(stone, Item::FallingStone).Param(0) = 1;
    ASSERT_TRUE(stone.CastSkill());
    RunOut();
    EXPECT_EQ(DamageTo(rim), DamageTo(centre));
    // The tolerance of 2 leaves room for damage that is rounded before it is compared.
    EXPECT_NEAR(DamageTo(rim), 2.2 * DamageTo(outside), 2);
}

TEST_F(ElementSkills, AMissileWithoutACentreStillHits) {
    const MonsterPtr target = Spawn(kSturdy, {0, -3});
    SkillBase& missiles = Learn(Id::STGMissile);
    // The second parameter of 0 takes the centre away. The missile must then fall back on its
    // ordinary hit and not on none at all.
    Edit(missiles, Item::STGMissile).SetParams({1, 0});
    ASSERT_TRUE(missiles.CastSkill());
    RunOut();
    EXPECT_GT(DamageTo(target), 0);
}

TEST_F(ElementSkills, TheShowerFillsTheCooldown) {
    Spawn(kSturdy);
    SkillBase& stone = Learn(Id::FallingStone, {11011});
    stone.skillData->castSkillInterval = DeltaValFloat(4);
    // Stones fall at each whole gap inside the cooldown of 4, but not at its end, where the next
    // cast is due. A gap of 1 gives stones at 1, 2 and 3; a gap of 4 or 9 leaves no room for one,
    // and a gap of 0 counts as no shower. The cast's own stone falls in each case.
    for (const auto [gap, stones] : {std::pair{1.f, 3}, {4.f, 0}, {9.f, 0}, {0.f, 0}}) {
        Edit(stone, Item::FallingStoneShower).dmgeInterval = gap;
        ASSERT_TRUE(stone.CastSkill());
        auto seen = RunOut();
        EXPECT_EQ(seen[Item::FallingStoneShower], stones) << gap;
        EXPECT_EQ(seen[Item::FallingStone], 1) << gap;
    }
}

TEST_F(ElementSkills, ANapalmBombExplodesAndSplitsAtEachHitWhileItsSplitsDoNeither) {
    Spawn(kSturdy, {0, -3});
    Spawn(kSturdy, {-2, -1});
    Spawn(kSturdy, {2, -1});
    SkillBase& napalm = Learn(Id::Napalm, {10119});
    Edit(napalm, Item::NapalmSplit).salvoShotCount = 2;
    ASSERT_TRUE(napalm.CastSkill());
    auto seen = RunOut();
    EXPECT_GE(seen[Item::NapalmExplode], 1);
    // With a salvo of 2, each explosion must bring exactly 2 splits. A split that exploded without
    // splitting would break this ratio, and one that did both would show in ever more of them.
    EXPECT_EQ(seen[Item::NapalmSplit], 2 * seen[Item::NapalmExplode]);

    // Once the armour-burning bomb is learned, it is the only kind fired.
    Skills().ClearAllNowSkills();
    ASSERT_TRUE(Learn(Id::Napalm, {10124}).CastSkill());
    seen = RunOut();
    EXPECT_EQ(seen[Item::NapalmImpact], 0);
    EXPECT_GE(seen[Item::NapalmBurnArmour], 1);
}

TEST_F(ElementSkills, AMonsterThatDiesBurningExplodesWhoeverLitIt) {
    const MonsterPtr bystander = Spawn(kSturdy, {0.8f, 0});
    Learn(Id::Napalm, {10122});
    // The case without fire has to come first: the bystander's damage adds up over both rounds, so
    // after a burning death it would no longer be 0.
    for (const bool burns : {false, true}) {
        const MonsterPtr victim = Spawn(kSturdy);
        // The fire is put on by hand with the player as its source, not by a napalm item, so the
        // explosion has to depend on the burning itself.
        if (burns) victim->buffComp.TryAddBuff(IgniteData{0.1f, 1, 5}, {.sourcePlayer = PlayerMgr::mainPlayer.get()});
        Hurt(victim, 2 * victim->hp);
        RunOut();
        EXPECT_EQ(DamageTo(bystander) > 0, burns);
    }
}

TEST_F(ElementSkills, ABurningDeathCastsNothingWhenTheExplosionRecordIsGone) {
    const MonsterPtr bystander = Spawn(kSturdy, {0.8f, 0});
    // The record is erased after learning, so the upgrade still answers the death but finds
    // nothing to cast. The death must then pass quietly.
    Learn(Id::Napalm, {10122}).skillData->skillItemDict.erase(Item::NapalmIgniteExplode);
    const MonsterPtr victim = Spawn(kSturdy);
    victim->buffComp.TryAddBuff(IgniteData{0.1f, 1, 5}, {.sourcePlayer = PlayerMgr::mainPlayer.get()});
    Hurt(victim, 2 * victim->hp);
    RunOut();
    EXPECT_EQ(DamageTo(bystander), 0);
}

TEST_F(ElementSkills, NapalmAshesCoverTheExplosionAndLieDeeperFartherOut) {
    Spawn(kSturdy, {3, -2});
    SkillBase& napalm = Learn(Id::Napalm, {}, {{10030, 102, 0, 0, 102007, 2}});
    // A size that the ashes must not keep: the check below expects the explosion's range in its
    // place.
    Edit(napalm, Item::NapalmAshes).dmgeRange = DeltaValFloat(0.1f);
    ASSERT_TRUE(napalm.CastSkill());
    driver.WaitUntil("the ashes", [&] {
        const auto ashes = Live(napalm, Item::NapalmAshes);
        // An item is listed before it is set up, so the wait also asks for isInit; position and
        // size are read only after that.
        return !ashes.empty() && ashes[0]->isInit;
    });
    const SkillItemBase& ashes = *Live(napalm, Item::NapalmAshes)[0];
    EXPECT_EQ(ashes.newSkillItemData.dmgeRange.Value(),
              napalm.skillData->GetSkillItemData(Item::NapalmExplode).dmgeRange.Value());
    const Vec3 pos = ashes.GetLogicObjPos();
    // Ashes at the origin would pass the depth check below with 0 on both sides, so they have to
    // lie well away from it.
    EXPECT_GT(glm::length(Vec2(pos)), 1);
    // Depth grows by 10 for each unit of distance from the origin: ashes 2 away lie at a z of 20.
    EXPECT_NEAR(pos.z, 10 * glm::length(Vec2(pos)), 0.01f);
}

TEST_F(ElementSkills, NapalmAshesAndBarrageLeaveARecordTheSkillHoldsLocked) {
    Spawn(kSturdy, {3, -2});
    SkillBase& napalm = Learn(Id::Napalm, {}, {{10030, 102, 0, 0, 102007, 2}});
    SkillData& data = *napalm.skillData;
    // Both records are put in locked before anything asks for them. Spawning ashes or a barrage
    // may use a record but must not unlock it as a side effect.
    data.AddSkillItemData(Item::NapalmAshes, false);
    data.AddSkillItemData(Item::NapalmBulletChat, false);
    EXPECT_TRUE(Ask(napalm, {40001, 102, 0, 1, 102, 102006}));
    ASSERT_TRUE(napalm.CastSkill());
    driver.WaitUntil("the ashes", [&] { return !Live(napalm, Item::NapalmAshes).empty(); });
    EXPECT_FALSE(data.IsUnlockSkillItemData(Item::NapalmAshes));
    EXPECT_FALSE(data.IsUnlockSkillItemData(Item::NapalmBulletChat));
}

TEST_F(ElementSkills, GrenadesBounceAndSpreadFromTheLeastThreatening) {
    MonsterList column;
    // The column stands at y -4, -1.4, 1.2 and 3.8, so the last two entries are those farthest up
    // the field.
    for (int i = 0; i < 4; ++i) column.push_back(Spawn(kSturdy, {0, 2.6f * static_cast<float>(i) - 4}));
    SkillBase& grenade = Learn(Id::Grenade, {11302, 11304});
    ASSERT_TRUE(grenade.CastSkill());
    // Stopping at two hits shows where the grenades land first, before a bounce can reach the
    // others.
    driver.WaitUntil("both to land", [&] { return grenade.skillData->totalDmgeNum >= 2; });
    EXPECT_GT(DamageTo(column[3]), 0);
    EXPECT_GT(DamageTo(column[2]), 0);
    RunOut();
    // Two grenades land three times each. The exact total also rules out an explosion that reaches
    // a neighbour in the column.
    EXPECT_EQ(grenade.skillData->totalDmgeNum, 2 * 3);
}

TEST_F(ElementSkills, ALowDistanceGrenadeLeavesFromWhereItsThrowerStandsWhenItIsThrown) {
    Spawn(kSturdy, {0, 3});
    SkillBase& grenade = Learn(Id::Grenade);
    const Vec3 planned = grenade.skillData->CastPoint();
    ASSERT_TRUE(Ask(grenade, {40002, 113, 0, 1, 113, 113003, 1, 1}));
    // The guard who throws is moved before the burst's timer fires.
    const Ref<Node> guard = PlayerMgr::mainPlayer->GetHeroCharacter(PlayerCharacterDisplayType::Guard)->trans;
    guard->SetPosition(guard->Position() + Vec3(2, 0, 0));
    driver.WaitUntil("the grenade", [&] { return !Live(grenade, Item::GrenadeLowDistanceExplode).empty(); });
    const Vec3 thrown = grenade.skillData->CastPoint();
    // If the move did not shift the cast point, the check after this one would prove nothing.
    ASSERT_NE(thrown, planned);
    EXPECT_EQ(Live(grenade, Item::GrenadeLowDistanceExplode)[0]->newSkillItemData.castSkillPoint, thrown);
}

TEST_F(ElementSkills, WallDamageEarnsBarrelsAndKeepsTheRemainder) {
    const MonsterPtr mons = Spawn(kSturdy, {5.4f, -2});
    // A threshold of 0 earns nothing.
    SkillBase& barrel = Learn(Id::Barrel, {}, {{20010, 106, 1, 0}, {20010, 106, 2, 0.1f}});
    const auto barrelsFor = [&](int percent, Monster* attacker) {
        // A negative percentage is damage to the wall and a positive one is repair, in shares of
        // its full health.
        BattleWallDataMgr::onWallBeHit.Fire(Wall().maxWallHp * percent / 100, attacker, WallHitType::MonsHit);
        // The barrels have to be looked at while they are alive; RunOut then plays them to their
        // end and gives the count.
        driver.Advance(0.1f);
        for (const SkillItemBase* item : Live(barrel, Item::Barrel)) {
            // The monster at x 5.4 stands so near the side that a barrel centred on it would stick
            // out. It is moved in until its right edge meets the edge of the field.
            EXPECT_FLOAT_EQ(item->GetLogicObjPos().x + item->scale / 2, BattleRound::battleRoundWidth / 2);
        }
        return RunOut()[Item::Barrel];
    };
    // Two barrels are earned for each full tenth. 25 percent holds two tenths, so 4 barrels, and 5
    // percent is kept. Damage without an attacker and repair earn nothing and leave that remainder
    // alone. The last 6 percent makes 11 with it, one more tenth, so 2 barrels.
    EXPECT_EQ(barrelsFor(-25, mons.get()), 4);
    EXPECT_EQ(barrelsFor(-50, nullptr), 0);
    EXPECT_EQ(barrelsFor(50, mons.get()), 0);
    EXPECT_EQ(barrelsFor(-6, mons.get()), 2);
}

TEST_F(ElementSkills, WallDamageAddsUpTheFractionsOfBarrelsItsSharesEarn) {
    const MonsterPtr mons = Spawn(kSturdy, {0, -2});
    Learn(Id::Barrel, {}, {{20010, 106, 1.5f, 0.1f}});
    BattleWallDataMgr::onWallBeHit.Fire(-Wall().maxWallHp / 5, mons.get(), WallHitType::MonsHit);
    // A fifth of the wall is two shares of 1.5 barrels, 3 in all. Rounding each share down on its
    // own would give only 2.
    EXPECT_EQ(RunOut()[Item::Barrel], 3);
}

TEST_F(ElementSkills, ExtraBarrelsAnswerANearMonsterOncePerInterval) {
    const MonsterPtr mons = Spawn(kSturdy);
    Learn(Id::Barrel, {10610});
    // The distance is set by hand and the move reported directly. At 6 the monster is too far off;
    // at 1 it brings 2 barrels; the same distance again brings none, because the interval is still
    // running.
    for (const auto [distance, barrels] : {std::pair{6.f, 0}, {1.f, 2}, {1.f, 0}}) {
        mons->wallDist = distance;
        MonsterMgr::OnMonsMove(*mons, -kUp);
        EXPECT_EQ(RunOut()[Item::Barrel], barrels);
    }
}

TEST_F(ElementSkills, AnUnstoppableBarrelRollsOnPastAMonsterThatInterceptsItsKind) {
    for (const bool isUnstoppable : {false, true}) {
        SCOPED_TRACE(isUnstoppable);
        Skills().ClearAllNowSkills();
        const MonsterPtr front = Spawn(kSturdy);
        const MonsterPtr behind = Spawn(kSturdy, {0, 3});
        ASSERT_TRUE(front->buffComp.TryAddBuff(InterceptData{AttackAttr::Physic}, {}));
        // Only this row differs between the rounds. The front monster is hurt in both, so the
        // barrel does hit it, and the monster behind shows whether it rolled on.
        const ConditionRows conditions = isUnstoppable ? ConditionRows{{10056, 106, 0, 100}} : ConditionRows{};
        ASSERT_TRUE(Learn(Id::Barrel, {}, conditions).CastSkill());
        RunOut();
        EXPECT_GT(DamageTo(front), 0);
        EXPECT_EQ(DamageTo(behind) > 0, isUnstoppable);
        for (const MonsterPtr& mons : {front, behind}) Hurt(mons, 2 * mons->hp);
    }
}

TEST_F(ElementSkills, SplitBallsTakeTheMainBallsSizeUnderTheirCondition) {
    for (const bool isFullSize : {false, true}) {
        SCOPED_TRACE(isFullSize);
        Skills().ClearAllNowSkills();
        Spawn(kSturdy);
        const ConditionRows conditions = isFullSize ? ConditionRows{{10035, 115}} : ConditionRows{};
        SkillBase& skill = Learn(Id::BallLightning, {}, conditions);
        // Adds the split's record unlocked, since no upgrade is learned here that would do it.
        Edit(skill, Item::BallLightningSplit);
        const float mainSize = Edit(skill, Item::BallLightning).dmgeRange.Value();
        const float splitSize = Edit(skill, Item::BallLightningSplit).dmgeRange.Value();
        // With equal sizes the comparison below could not tell the two rounds apart.
        ASSERT_NE(mainSize, splitSize);
        ASSERT_TRUE(skill.CastSkill());
        driver.WaitUntil("the split", [&] { return !Live(skill, Item::BallLightningSplit).empty(); }, 60);
        for (const SkillItemBase* ball : Live(skill, Item::BallLightningSplit))
            EXPECT_EQ(ball->newSkillItemData.dmgeRange.Value(), isFullSize ? mainSize : splitSize);
        RunOut();
    }
}

TEST_F(ElementSkills, ARowOfBarrelsWithoutWidthIsSkippedAndMechDollsKeepTheirLimit) {
    Spawn(kSturdy);
    SkillBase& barrel = Learn(Id::Barrel);
    // An empty range leaves the barrels no width to line up by, so the row of them is dropped as a
    // whole.
    Edit(barrel, Item::Barrel).dmgeRange = {};
    Ask(barrel, {40002, 106, 0, 1, 106, 106004, 1});
    driver.Advance(1.2f);
    EXPECT_TRUE(Live(barrel, Item::Barrel).empty());

    // No time passes between the asks, so the earlier dolls are still alive: three are served and
    // the fourth is refused.
    for (const bool isServed : {true, true, true, false})
        EXPECT_EQ(Ask(barrel, {40007, 101, 0, 1, 106, 106005, 1}), isServed);
    // A cast's hook only ever asks for a row, so it is answered even for an item at its limit.
    EXPECT_TRUE(Ask(barrel, {40002, 106, 0, 1, 106, 106005, 1}));
}

TEST_F(ElementSkills, AStormBurstsAtEachHitButLeavesOneWhirl) {
    for (const float y : {-3.f, 0.f, 3.f}) Spawn(kSturdy, {0, y});
    SkillBase& storm = Learn(Id::Storm, {11401, 11407, 11409, 11411});
    // Checked before anything is changed: the split storm has to carry the same damage as the main
    // one.
    EXPECT_EQ(Edit(storm, Item::SplitStorm).dmgeDelta, Edit(storm, Item::Storm).dmgeDelta);
    Edit(storm, Item::Storm).dmgeRange = DeltaValFloat(3);
    ASSERT_TRUE(storm.CastSkill());
    auto seen = RunOut();
    // One storm hits three monsters. Each hit gives one burst and 2 split storms, so 3 and 6, but
    // the whirl is left once for the whole storm and not once for each hit.
    EXPECT_EQ(seen[Item::StormExplode], 3);
    EXPECT_EQ(seen[Item::SplitStorm], 3 * 2);
    EXPECT_EQ(seen[Item::StormTornado], 1);
}

TEST_F(ElementSkills, KillsProlongATornadoUpToALimitAndTheNextCastWaits) {
    Spawn(kSturdy, {0, -3});
    SkillBase& wind = Learn(Id::Tornado, {}, {{10006, 111, 1, 2}});
    NewSkillItemData& tornado = Edit(wind, Item::Tornado);
    tornado.dmgeBseCount = 6;
    tornado.dmgeInterval = 0.5f;
    // Standing still, the tornado keeps both the sturdy monster and the frail ones under it for
    // its whole life.
    tornado.moveSpeedBse = 0;
    ASSERT_TRUE(wind.CastSkill());
    driver.Advance(0.2f);
    // They come after the tornado has started, so that it is their deaths that prolong it.
    for (int i = 0; i < 3; ++i) Spawn(kFrail, {0, -3});
    RunOut();
    // The 3 frail monsters die at one hit each. The sturdy one takes the 6 basic hits and, at two
    // hits a second, 4 more in the 2 seconds that the kills add. Three kills at 1 second each
    // would add 3, but the row stops at 2.
    EXPECT_EQ(wind.skillData->totalDmgeNum, 3 + 6 + 2 * 2);
    // Six hits at 0.5 seconds span five gaps, 2.5 seconds. The next cast waits for that and for
    // the 2 added seconds on top of the cooldown.
    EXPECT_NEAR(wind.nextCastTime - wind.lstCastTime, wind.skillCfgItem.CD + 2.5f + 2, 0.001f);
}

TEST_F(ElementSkills, AnExtraTornadoComesOnlyForAHitOrAFirstHit) {
    Spawn(kSturdy);
    SkillBase& wind = Learn(Id::Tornado);
    // Answered, yet without effect: under 40002 this item is not made, and the same row under
    // 40007 makes one.
    EXPECT_TRUE(Ask(wind, {40002, 111, 0, 1, 111, 111005, 1}));
    EXPECT_EQ(wind.CountLiveItems(Item::TornadoAttackCountSplit), 0);
    EXPECT_TRUE(Ask(wind, {40007, 111, 0, 1, 111, 111005, 1}));
    EXPECT_EQ(wind.CountLiveItems(Item::TornadoAttackCountSplit), 1);
}

TEST_F(ElementSkills, EachSourceOfTornadoesKeepsItsOwnLimit) {
    Spawn(kSturdy);
    SkillBase& wind = Learn(Id::Tornado);
    // Casting is refused while three cast tornadoes are alive, and no time passes here in which
    // one could end.
    for (const bool casts : {true, true, true, false}) EXPECT_EQ(wind.CastSkill(), casts);
    const ConditionRow row{40005, 101, 111, 111001, 4};
    for (int i = 0; i < 2; ++i) wind.OnCastSkillItem({Condition::kOnEmptyMagazine, Item::Tornado, row});
    // The empty magazine adds one tornado to the three that were cast, and its second ask adds
    // none.
    EXPECT_EQ(wind.CountLiveItems(Item::Tornado), 4);
    // The split tornadoes are counted apart, so three more are served although four others are
    // alive.
    for (const bool isServed : {true, true, true, false})
        EXPECT_EQ(Ask(wind, {40007, 101, 0, 1, 111, 111005, 1}), isServed);
}

}  // namespace
}  // namespace wk
