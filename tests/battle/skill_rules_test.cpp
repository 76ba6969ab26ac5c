// The exact figures of the casting cycle, the conditions, the gun, the lasers and the lightning skills.

#include "battle/skills/catalog/brave_shoot_data.h"
#include "battle/skills/visuals/electromagnetic_show_obj.h"
#include "config/tables/skill_item.h"
#include "core/sound/sound_manager.h"
#include "engine/assets/asset_store.h"
#include "tests/battle/skill_fixture.h"

namespace wk {
namespace {

using Item = SkillItemID;
using Attr = SkillAttrDeltaId;
using enum SkillID;

// Damage of one plain hit on these monsters at ratio 1; critical hits are off in the fixture, so
// the expected sums are exact.
constexpr int kAttack = 100;

/// Counts the requests of conditions, and answers as it is told.
class Listener final : public SkillBase {
public:
    // The comma counts the request first and then gives the answer, so refused requests are
    // counted too. The answer tells the trigger whether its cast took place.
    bool OnCastSkillItem(const ConditionCast&) override { return ++requests, answer; }

    int requests = 0;
    bool answer = true;
};

// Learn leaves the skill locked, so a whole second must pass without a caster. Setting the unlock
// flag is then enough for the next step to cast.
TEST_F(SkillTest, ASkillCastsWhenUnlockedAndWaitsOutItsCastAndItsCooldown) {
    SkillBase& laser = Learn(PulseLaser);
    Spawn(kSturdy);
    driver.Advance(1);
    EXPECT_TRUE(laser.skillCasters.empty());

    laser.isUnlock = true;
    driver.Step();
    const float interval = laser.skillData->castSkillInterval.Value();
    // The next cast is due after the item's trigger span and the cooldown together, both counted
    // from the moment of casting.
    const float ready =
        TimeUtils::gameTime + interval + laser.skillData->GetSkillItemData(Item::PulseLaser).TriggerSpan();
    EXPECT_FLOAT_EQ(laser.nextCastTime, ready);

    // A cut does nothing while the beam is still on.
    EventDispatcher::Fire(kOnBattleCDSkillNeedReduceCD, 0.25f);
    EXPECT_FLOAT_EQ(laser.nextCastTime, ready);
    // Once the beam is over, the same event counts. It takes a quarter of the bare interval, not a
    // quarter of the interval plus the beam's time.
    driver.Advance(laser.castDuration + 0.1f);
    EventDispatcher::Fire(kOnBattleCDSkillNeedReduceCD, 0.25f);
    EXPECT_FLOAT_EQ(laser.nextCastTime, ready - interval / 4);
}

TEST_F(SkillTest, DeltasReachItemsThatArriveLaterInTheOrderRecorded) {
    Record().chipSkillCDDelta = -0.2f;
    SkillData& gun =
        *Learn(BraveShoot, {}, {{10002, 101, 1003, 0, -0.1f}, {10060, 101, 1007, 0, 101003, 0.25f}}).skillData;
    // The chip's -0.2 and the condition's -0.1 are summed before they apply, giving 1 - 0.3 = 0.7.
    // Multiplying them one after the other would give 0.72.
    EXPECT_FLOAT_EQ(gun.castSkillInterval.Value(), gun.skillCfgItem->CD * 0.7f);

    // Neither the split nor the explosion has a record yet, so these changes have to be kept and
    // replayed when one is added. The split then gets 4 + 1 = 5 shots, and the explosion gets 1
    // from the change for all items plus 0.25 from its condition row.
    gun.HandleDynamicAddAttr(Attr::Dmge, Item::None, 1);
    gun.HandleDynamicAddAttr(Attr::ItemSalveCount, Item::BraveShootSplit, 4);
    gun.HandleDynamicAddAttr(Attr::ItemSalveCountDelta, Item::BraveShootSplit, 1);
    // The callback fails the test if it runs: modifying a missing item must neither call it nor
    // create the record, as the next check confirms.
    gun.ModifyItem(Item::BraveShootSplit, [](NewSkillItemData&) { FAIL(); });
    EXPECT_FALSE(gun.HaveSkillItemData(Item::BraveShootSplit));
    const NewSkillItemData absent = gun.GetSkillItemData(Item::BraveShootSplit);
    EXPECT_EQ(absent.skillItemID, Item::None);
    EXPECT_EQ(absent.cfgItem, nullptr);
    EXPECT_EQ(absent.salvoShotCount, 0) << "a missing record is empty and takes none of the recorded deltas";
    EXPECT_EQ(gun.AddSkillItemData(Item::BraveShootSplit, false).salvoShotCount, 5);
    EXPECT_FLOAT_EQ(gun.AddSkillItemData(Item::BraveShootExplode, true).dmgeDelta, 1.25f);
    // Adding a record again with the flag off does not lock it: the call returns the one already
    // unlocked.
    EXPECT_TRUE(gun.AddSkillItemData(Item::BraveShootExplode, false).isUnlock);
}

TEST_F(SkillTest, TheFirstSalvoFansAtFiveDegreesAndAConditionNamesAnyItemWithZero) {
    constexpr int kRanged = 39999;
    SkillData& napalm =
        *Learn(Napalm, {}, {{10008, 102, 0, 1}, {kRanged, 102, 0, 0, 0, 0, 0, 102003, 102001}}).skillData;
    // Two extra shots turn a single shot into a salvo of 3, which needs an angle and gets 5
    // degrees. Once an angle is set, here 15, further shots leave it alone.
    napalm.HandleDynamicAddAttr(Attr::SalveCountDelta, Item::None, 2);
    EXPECT_EQ(std::pair(napalm.salvoShotNum, napalm.salvoShotAngle), std::pair(3, 5));
    napalm.salvoShotAngle = 15;
    napalm.HandleDynamicAddAttr(Attr::SalveCountDelta, Item::None, 1);
    EXPECT_EQ(napalm.salvoShotAngle, 15);

    EXPECT_NE(napalm.GetConditionVal(10008, Napalm, Item::NapalmExplode), nullptr);
    // The zero in the row stands for any item, but the skill still has to match, so the same query
    // for another skill finds nothing.
    EXPECT_EQ(napalm.GetConditionVal(10008, FrostShoot, Item::NapalmExplode), nullptr);
    // The ranged form matches an item at either end of its range.
    EXPECT_NE(napalm.GetConditionVal(kRanged, Napalm, Item::NapalmImpact, 1, 7, 8), nullptr);
    // The last three arguments are columns of the row: 1 holds the skill, 7 and 8 hold the ends of
    // the item range. The row gives 102003 before 102001, so the ends are accepted in descending
    // order.
    EXPECT_NE(napalm.GetConditionVal(kRanged, Napalm, Item::NapalmSplit, 1, 7, 8), nullptr);
    EXPECT_EQ(napalm.GetConditionVal(kRanged, Napalm, Item::NapalmExplode, 1, 7, 8), nullptr);
}

// The row asks for a cast of 107005 after every 2 different monsters, at most 2 casts for one item
// instance. The test calls the trigger directly, so no damage or flight time is involved.
TEST_F(SkillTest, TriggersCountEachMonsterOnceAndAskAgainWhenRefused) {
    // The class has to be registered before Learn creates the skill, or the cast below would not
    // yield a Listener.
    SkillFactory::Register<Listener>(PulseLaser);
    auto& listener = dynamic_cast<Listener&>(Learn(PulseLaser));
    auto& triggers = *Learn(Thunderstrike, {}, {{40008, 104, 0, 2, 107, 107005, 2}}).skillData->baseData;
    SpawnCrowd();
    const auto hit = [&](std::initializer_list<int> monsters, int itemInstance = 1) {
        for (const int i : monsters) triggers.OnHitMonsNeedFilter(*crowd[i], Item::Thunderstrike, itemInstance);
        // Reading the counter also resets it, so each expectation covers its own batch of hits
        // alone.
        return std::exchange(listener.requests, 0);
    };
    EXPECT_EQ(hit({0, 0, 0}), 0);
    listener.answer = false;
    // Monster 1 is the second one after monster 0 and causes a request. The refusal leaves the
    // count in place, so monster 2 asks again at once.
    EXPECT_EQ(hit({1, 2}), 2);
    listener.answer = true;
    // With the count still full, monster 3 gets the first accepted cast and 4 and 5 together earn
    // the second. Monsters 6 to 8 would earn another, but the limit is reached. A new item
    // instance starts afresh and may count monsters 0 and 1 again.
    EXPECT_EQ(hit({3, 4, 5, 6, 7, 8}), 2) << "two casts are all that one item gets";
    EXPECT_EQ(hit({0, 1}, 2), 1);
}

// Each case gives one skill a set of condition rows and names an item that must appear during one
// cast and everything that follows from it.
TEST_F(SkillTest, ConditionsBringTheirItems) {
    const struct {
        SkillID skill;
        ConditionRows conditions;
        Item expected;
    } cases[] = {
        {BraveShoot, {{40001, 101, 0, 1, 101, 101013, 5}}, Item::BraveshootBulletChat},
        {BraveShoot, {{40001, 101, 0, 1, 105, 0}}, Item::ChainLightning},
        {BraveShoot, {{40007, 101, 0, 1, 104, 0, 1}}, Item::Thunderstrike},
        {BraveShoot, {{40007, 101, 0, 1, 107, 107001, 1}}, Item::PulseLaser},
        {Thunderstrike, {{10020, 104, 104006, 3}}, Item::ThunderstrikeNoEnhance},
        {ChainLightning, {{10020, 105, 105003}}, Item::ChainLightningAttract},
        {ChainLightning, {{40002, 105, 105001, 1, 104, 104008, 2}}, Item::ThunderstrikeCLCreat},
        {PulseLaser, {{40008, 107, 107001, 1, 105, 105005, 2, 0.5f}}, Item::ChainLightningConditionLightning},
        {PulseLaser, {{40008, 107, 107001, 1, 107, 107005, 1, 0.5f}, {10027, 107}}, Item::PulseLaserPoleStar},
        {PulseLaser, {{40008, 107, 107001, 1, 112, 112004, 1, 7, 2}}, Item::ElectromagneticBall},
        {PulseLaser, {{10028, 107, 107004, 60, 2}}, Item::PulseLaserLowNoEnhance},
        {Electromagnetic, {{10024, 112, 0, 0, 0, 112003}}, Item::ElectromagneticPull},
        {Electromagnetic, {{10020, 112, 104006, 6}}, Item::ThunderstrikeNoEnhance},
        {Electromagnetic, {{10032, 112, 0, 0, 0, 112002}}, Item::ElectromagneticExplode},
        {BallLightning, {{10026, 115, 115004}}, Item::BallLightningBlackHole},
        {BallLightning, {{10034, 115, 0, 3, 115005}}, Item::BallLightingExplode},
        {BallLightning, {{40001, 115, 115001, 5, 115, 115006, 0.5f}}, Item::BallLightningAttackCountSplit},
    };
    for (const auto& [id, conditions, expected] : cases) {
        SCOPED_TRACE(ToInt(expected));
        // RunOut counts the items of all skills, so the skills of the last case have to go before
        // the next one starts.
        Skills().ClearAllNowSkills();
        SkillBase& skill = Learn(id, {}, conditions);
        SpawnCrowd();
        // The whole crowd is set on fire, and every third monster in it dies of any hit, so one
        // cast meets burning targets, survivors and kills alike.
        for (const MonsterPtr& mons : crowd)
            mons->buffComp.TryAddBuff(IgniteData{0, 9, 9}, {.sourcePlayer = skill.owner});
        ASSERT_TRUE(skill.CastSkill());
        // Indexing the returned map yields zero for an item that was not seen, so a missing item
        // fails the check and does not throw.
        EXPECT_GT(RunOut()[expected], 0);
    }
}

// Each skill gets the same call for two items: one whose record was added locked beforehand, and
// one without a record. Only the second may end up unlocked, so granting an item cannot bypass a
// lock that is already in place.
TEST_F(SkillTest, AConditionsItemIsAddedUnlockedButALockedRecordStaysLocked) {
    const struct {
        SkillID skill;
        Item held;
        Item missing;
    } cases[] = {
        {FrostShoot, Item::FrostShootSplitBullet, Item::FrostNovaOverTime},
        {Electromagnetic, Item::ElectromagneticPull, Item::ElectromagneticExplode},
        {FrostNova, Item::FrostShootNoEnhance, Item::FrostNovaColdCore},
        {STGMissile, Item::STGMissileAshes, Item::FallingStoneAshes},
    };
    for (const auto& [id, held, missing] : cases) {
        SCOPED_TRACE(ToInt(id));
        Skills().ClearAllNowSkills();
        SkillBase& skill = Learn(id);
        skill.skillData->AddSkillItemData(held, false);
        skill.HandleAddSkillItemData(held, {});
        skill.HandleAddSkillItemData(missing, {});
        EXPECT_FALSE(skill.skillData->IsUnlockSkillItemData(held)) << "a record the skill has keeps its lock";
        EXPECT_TRUE(skill.skillData->IsUnlockSkillItemData(missing));
    }
}

TEST_F(SkillTest, OfTheSalvosOnlyTheFallingIceStoneRefusesAGrantedItem) {
    for (const auto& [id, isUnlocked] : {std::pair{GrenadeWholesale, true}, {FallingIceStone, false}}) {
        SCOPED_TRACE(ToInt(id));
        Skills().ClearAllNowSkills();
        // The condition row carries the id of the skill under test in its second column, so the
        // same row reaches both skills and a different result comes from the skill itself.
        const SkillBase& skill = Learn(id, {}, {{10020, static_cast<float>(ToInt(id)), 104006, 3}});
        EXPECT_EQ(skill.skillData->IsUnlockSkillItemData(Item::ThunderstrikeNoEnhance), isUnlocked);
    }
}

// These two empty casters differ in nothing but their type, which is what GetCaster goes by.
class FirstCaster final : public SkillCasterBase {};
class OtherCaster final : public SkillCasterBase {};

// The first call creates a caster because none is at work, and the second returns that same one.
// Asking for another class while it works gives null and must not add a caster, hence the final
// count of 1.
TEST_F(SkillTest, TriggersShareTheFirstCasterAtWorkAndFindNoneOfAnotherClass) {
    SkillBase& skill = Learn(PulseLaser);
    FirstCaster* first = skill.GetCaster<FirstCaster>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(skill.GetCaster<FirstCaster>(), first);
    EXPECT_EQ(skill.GetCaster<OtherCaster>(), nullptr);
    EXPECT_EQ(skill.skillCasters.size(), 1U);
}

// The bullet count travels in column 6 of the request. Five bullets divide the width from -5 to 5
// into steps of 10 / 4 = 2.5; a single one has no step to take and goes to the middle.
TEST_F(SkillTest, ABarrageSpansTheFieldEvenWhenTheLastCasterHasJustEnded) {
    SkillBase& gun = Learn(BraveShoot);
    const auto barrage = [&](float count) {
        gun.OnCastSkillItem({Condition::kOnHit, Item::BraveshootBulletChat, {0, 0, 0, 0, 0, 0, count}});
        driver.Advance(0.1f);
        std::vector<float> across;
        for (const auto& item : gun.skillCasters.at(0)->skillItemList) across.push_back(item->GetLogicObjPos().x);
        // Waiting only until the caster is over, and not until it leaves the list, makes the
        // second barrage arrive while the ended caster can still be found there.
        driver.WaitUntil("the caster to be over", [&] { return gun.skillCasters.at(0)->isOver; });
        return across;
    };
    EXPECT_EQ(barrage(5), (std::vector<float>{-5, -2.5f, 0, 2.5f, 5}));
    EXPECT_EQ(barrage(1), std::vector<float>{0});
}

// A pierce count of 2 means three monsters hit: the first three in the row, with the fourth
// untouched. There is one explosion for each hit, but the split happens on one of them only, so
// there are 4 splits and not 12. Asking for 9 does not raise that number.
TEST_F(SkillTest, ABulletPiercesSoManySplitsOnceAndExplodesAtEach) {
    Record().chipSkillPierceDelta = 2;
    SkillBase& gun = Learn(BraveShoot, {10004, 10006, 10007});
    gun.skillData->HandleDynamicAddAttr(Attr::ItemSalveCount, Item::BraveShootSplit, 9);
    MonsterList row;
    for (const float y : {-3.f, 0.f, 3.f, 6.f}) row.push_back(Spawn(kSturdy, {0, y}));
    gun.CastSkill();
    auto items = RunOut();
    EXPECT_EQ(items[Item::BraveShootSplit], 4) << "there are only four directions";
    EXPECT_EQ(items[Item::BraveShootExplode], 3);
    EXPECT_EQ(DamageTo(row[0]), DamageTo(row[2]));
    EXPECT_EQ(DamageTo(row[3]), 0);
}

TEST_F(SkillTest, AKillThatEndsItsCasterStillCountsForBulletsAreasAndStrikes) {
    SkillBase* skill = nullptr;
    // The handler destroys the casters in the middle of the hit that killed the monster. It holds
    // the pointer by reference, so it follows the skill of the current case.
    EventDispatcher::Add(kOnMonsterDeath, [&skill] {
        // The loop runs over a copy of the list, so it stays valid if destroying a caster changes
        // the original.
        for (const auto& caster : std::vector(skill->skillCasters)) caster->Destroy();
    });
    for (const SkillID id : {BraveShoot, Grenade, Thunderstrike}) {
        SCOPED_TRACE(ToInt(id));
        Skills().ClearAllNowSkills();
        skill = &Learn(id);
        const MonsterPtr target = Spawn(kFrail, {0, 3});
        skill->CastSkill();
        RunOut();
        EXPECT_TRUE(target->isDeath);
        // The hit and the kill must each be recorded exactly once, even though the caster was
        // destroyed while they were being handled.
        EXPECT_EQ(skill->skillData->totalDmgeNum, 1);
        EXPECT_EQ(skill->skillData->totalKilledMonsNum, 1);
    }
}

TEST_F(SkillTest, TheGunReloadsWhenEmptyOrIdleAndRewardsTheNextShots) {
    Record().weapon_CompleteReloadDmgeDelta = {2, 1};
    SkillBase& skill = Learn(BraveShoot, {}, {{40005, 101, 107, 107006}, {30009, 101, 1, 1018, 0.001f}});
    SkillData::BraveShoot& gun = *skill.skillData->braveShoot;
    const MonsterPtr target = Spawn(kSturdy);
    driver.Advance(0.2f);

    // One round is left, so the first cast empties the gun and the second is refused. The
    // condition row brings its extra item once in the course of this.
    gun.curAmmo = 1;
    EXPECT_TRUE(skill.CastSkill());
    EXPECT_FALSE(skill.CastSkill());
    EXPECT_EQ(RunOut()[Item::PulseLaserSuperStarImpact], 1);
    driver.WaitUntil("the reload", [&] { return !gun.isReloading; });
    EXPECT_EQ(gun.curAmmo, gun.maxAmmo);
    // The reload reward reads as 2 shots with a bonus of 1, so two shots deal 200 and the third is
    // back at 100. The critical gain of 0.001 a shot is too small to disturb these sums.
    for (const int expected : {2 * kAttack, 2 * kAttack, kAttack}) {
        const int64_t before = DamageTo(target);
        skill.CastSkill();
        RunOut();
        EXPECT_EQ(DamageTo(target) - before, expected);
    }

    driver.Advance(5);
    // Three rounds short is not low enough for an idle reload, even after 5 seconds. With only 2
    // rounds left, the very next step begins one.
    EXPECT_EQ(gun.curAmmo, gun.maxAmmo - 3);
    gun.curAmmo = 2;
    driver.Step();
    EXPECT_TRUE(gun.isReloading);
    // The comparison allows a tiny error because the rate is a float that was raised and brought
    // back.
    EXPECT_NEAR(skill.skillData->GetSkillItemData(Item::BraveShoot).criticalRate.Value(), 0, 1e-6)
        << "the gains end with a reload";
}

TEST_F(SkillTest, CrazyModeIsFreeAndKeepsAnUpgradeTakenMeanwhile) {
    SkillBase& skill = Learn(BraveShoot, {}, {{40010, 2, 1, -0.5f}});
    SkillData::BraveShoot& gun = *skill.skillData->braveShoot;
    // The mode starts with the second shot. The remaining three cost nothing, so five shots use
    // only 2 rounds.
    for (int shot = 0; shot < 5; ++shot) gun.CostAmmo();
    EXPECT_TRUE(gun.isInCrazy);
    EXPECT_EQ(gun.curAmmo, gun.maxAmmo - 2);

    // The upgrade arrives while the mode's own -0.5 is in force. Ending the mode must take back
    // only its own share; restoring a value saved at the start would lose the -0.25.
    skill.skillData->HandleDynamicAddAttr(Attr::SkillCDDeltaPercent, Item::None, -0.25f);
    driver.Advance(1.1f);
    EXPECT_FALSE(gun.isInCrazy);
    EXPECT_FLOAT_EQ(skill.skillData->castSkillInterval.deltaPercent(), -0.25f);
}

// Four rows work on one gun here: a forced bullet after two ordinary casts, a bonus from kills, a
// bonus while a monster is frozen, and a fixed interval of 3 seconds.
TEST_F(SkillTest, TheGunsConditionsForceBulletsAndFollowKillsAndBuffs) {
    SkillBase& skill = Learn(BraveShoot, {},
                             {{40006, 101, 0, 2, 101, 101009},
                              {30003, 101, 2, 0, 101001, 1007, 0.5f},
                              {30005, 20002, 0, 101001, 1007, 2},
                              {10061, 101, 1003, 3, -1}});
    const auto bonus = [&] { return skill.skillData->GetSkillItemData(Item::BraveShoot).dmgeDelta; };
    const MonsterList frozen{Spawn(kSturdy), Spawn(kSturdy, {3, 3})};
    for (int cast = 0; cast < 3; ++cast) skill.CastSkill();
    EXPECT_FLOAT_EQ(skill.nextCastTime - skill.lstCastTime, 3);
    EXPECT_EQ(RunOut(), (std::map<Item, int>{{Item::BraveShoot, 2}, {Item::BraveShootStorm, 1}}));

    for (const MonsterPtr& mons : frozen)
        mons->buffComp.TryAddBuff(FreezeData::Lasting(60), {.sourcePlayer = skill.owner});
    // Two frozen monsters give the bonus of 2 once, not twice, and it lasts until the second one
    // thaws.
    EXPECT_EQ(bonus(), 2);
    frozen[0]->buffComp.RemoveBuff(BuffID::Freeze);
    EXPECT_EQ(bonus(), 2);
    frozen[1]->buffComp.RemoveBuff(BuffID::Freeze);
    for (const MonsterPtr& mons : frozen) Hurt(mons, mons->hp);
    // Both monsters have thawed, so the freezing bonus of 2 is gone. What remains is the 0.5 that
    // the two kills have earned.
    EXPECT_EQ(bonus(), 0.5f);
}

TEST_F(SkillTest, TheFocusLaserRampsUpAndFiresNoMoreThanItsBurstInALongFrame) {
    SkillBase& laser = Learn(FocusLaser);
    laser.skillData->ModifyItem(Item::FocusLaser, [](NewSkillItemData& bullet) {
        bullet.dmgeRatio = DeltaValFloat(1);
        bullet.dmgeBseCount = 6;
        // An interval of a millisecond is far shorter than a frame, so several shots fall due at
        // once. The burst must still stop at 6.
        bullet.dmgeInterval = 0.001f;
        bullet.SetParams({0, 4, 0.4f, 0, 0, 0, 0});
    });
    const MonsterPtr target = Spawn(kSturdy);
    laser.CastSkill();
    EXPECT_EQ(RunOut()[Item::FocusLaser], 6);
    // The ramp reaches 0.4 in 4 steps, so each hit adds 10 percent of the base until the fifth,
    // and the sixth stays at 140. The total is 740.
    EXPECT_EQ(DamageTo(target), 100 + 110 + 120 + 130 + 140 + 140);
}

TEST_F(SkillTest, AKillLengthensTheFocusLasersBurst) {
    SkillBase& laser = Learn(FocusLaser, {}, {{10006, 108, 1}});
    laser.skillData->ModifyItem(Item::FocusLaser, [](NewSkillItemData& bullet) {
        bullet.dmgeBseCount = 8;
        bullet.dmgeInterval = 0.25f;
    });
    Spawn(kFrail, {0, -4});
    Spawn(kSturdy, {2, -2});
    laser.CastSkill();
    const float planned = laser.nextCastTime;
    // The burst is planned as 8 shots at 0.25 seconds, or 2 seconds. The single kill adds 1 second
    // and so 4 more shots, and the next cast moves back by the same second.
    EXPECT_EQ(RunOut()[Item::FocusLaser], 12);
    EXPECT_FLOAT_EQ(laser.nextCastTime, planned + 1);
}

TEST_F(SkillTest, ABeamGrowsOnItsMonsterAndASweepReachesBothEdges) {
    SkillBase& laser = Learn(PulseLaser, {}, {{10025, 107, 0, 0.25f, 0.5f}});
    laser.skillData->ModifyItem(Item::PulseLaser, [](NewSkillItemData& beam) {
        beam.dmgeRatio = DeltaValFloat(1);
        beam.dmgeBseCount = 4;
    });
    const MonsterPtr ahead = Spawn(kSturdy, {0, -5});
    const MonsterList aside{Spawn(kSturdy, {-4, 0}), Spawn(kSturdy, {4, 0})};
    laser.CastSkill();
    RunOut();
    // The growth of 0.25 already applies to the first hit and stops at 0.5, so the four hits deal
    // 125, 150, 150 and 150. The monsters at the sides show that the beam is still narrow and does
    // not turn.
    EXPECT_EQ(DamageTo(ahead), 125 + 150 + 150 + 150);
    EXPECT_EQ(DamageTo(aside[0]) + DamageTo(aside[1]), 0);

    // With these upgrades the same two monsters must both be hit, which a beam held straight ahead
    // did not do.
    for (const int upgrade : {10703, 10705, 10705, 10705, 10705, 10710}) laser.AddBuffSkill(upgrade);
    laser.CastSkill();
    RunOut();
    for (const MonsterPtr& mons : aside) EXPECT_GT(DamageTo(mons), 0);
}

TEST_F(SkillTest, AChainJumpsToTheFarthestAndFreesItsMonstersWhenCutShort) {
    const MonsterList monsters{Spawn(kSturdy, {0, -5}), Spawn(kSturdy, {0, -3.5f}), Spawn(kSturdy, {0, -1})};
    const auto cast = [&] {
        SkillBase& chain = Learn(ChainLightning);
        chain.skillData->ModifyItem(Item::ChainLightning,
                                    [](NewSkillItemData& bolt) { bolt.catapultCount = DeltaValInt(2); });
        chain.CastSkill();
        driver.WaitUntil("the first hit", [&] { return chain.skillData->totalDmgeNum > 0; });
        // Clearing the skills right after the first hit ends the chain halfway. The second cast
        // can only match the first if no monster is left marked as taken.
        Skills().ClearAllNowSkills();
    };
    cast();
    cast();
    EXPECT_EQ(DamageTo(monsters[1]), 0);
    // Each cast waits for a hit and the middle monster has no damage, so this equality cannot be
    // met by two zeros.
    EXPECT_EQ(DamageTo(monsters[2]), DamageTo(monsters[0]));
}

TEST_F(SkillTest, EverySideStrikeOfAChainLandsButOnlyFiveACast) {
    SkillBase& chain = Learn(ChainLightning, {10502, 10507});
    const MonsterPtr target = Spawn(kSturdy);
    chain.CastSkill();
    driver.WaitUntil("the paralysis", [&] { return target->buffComp.IsHaveBuff(BuffID::Paralysis); });
    // Eight hits on the paralysed monster ask for more strikes than one cast grants, which is 5.
    // These hits come from the test and do not enter the skill's own total, which is the 5 strikes
    // plus the hits of the chain.
    for (int hit = 0; hit < 8; ++hit) Hurt(target, 1);
    EXPECT_EQ(RunOut()[Item::ThunderstrikeNoEnhance], 5);
    EXPECT_EQ(chain.skillData->totalDmgeNum, 5 + chain.skillData->GetSkillItemData(Item::ChainLightning).dmgeCount());
}

TEST_F(SkillTest, AThunderKillStrikesOnceMoreAndASalvoDoesNotKeepTheCasterAlive) {
    SkillBase& thunder = Learn(Thunderstrike, {10412});
    thunder.skillData->HandleDynamicAddAttr(Attr::SalveCountDelta, Item::None, 2);
    for (const float x : {0.f, 2.5f, 4.5f}) Spawn(kFrail, {x, x - 3});
    thunder.CastSkill();
    // The first strike kills and earns one more, which kills again but earns nothing further. The
    // third monster survives, and the rest of the salvo is dropped once the caster has ended.
    EXPECT_EQ(RunOut()[Item::Thunderstrike], 2);
    EXPECT_EQ(thunder.skillData->totalKilledMonsNum, 2);
}

TEST_F(SkillTest, TheWavesBorrowedThunderstrikeOnlyDealsItsDamage) {
    SkillBase& waves = Learn(Electromagnetic, {}, {{10020, 112, 104006, 6}});
    SpawnCrowd();
    ASSERT_TRUE(waves.CastSkill());
    EXPECT_GT(RunOut()[Item::ThunderstrikeNoEnhance], 0);
    const int audio = waves.skillData->GetSkillItemData(Item::ThunderstrikeNoEnhance).fireAudio;
    // The record has to name a sound, or the check after it would say nothing about this strike.
    ASSERT_NE(audio, 0);
    EXPECT_TRUE(SoundManager::Instance().checkSound(audio, std::numeric_limits<int>::max()));
}

TEST_F(SkillTest, ABallStaysOnTheFieldAndARingOfNoBallsIsNothing) {
    SkillBase& skill = Learn(BallLightning);
    skill.skillData->HandleDynamicAddAttr(Attr::MoveSpeedDelta, Item::None, 8);
    const MonsterPtr target = Spawn(kSturdy);
    skill.CastSkill();
    // Holding the item itself keeps it readable after the caster has let go of it, so the loop can
    // run until the ball is destroyed. The raised speed makes each step long, which puts the edges
    // to a harder test.
    const auto ball = skill.skillCasters.at(0)->skillItemList.at(0);
    for (; !ball->isDestroy; driver.Step()) {
        EXPECT_LT(std::abs(ball->GetLogicObjPos().x), LevelMgr::maxMapX);
        EXPECT_LT(std::abs(ball->GetLogicObjPos().y), BattleRound::mainPlayerMap->maxMapY);
    }

    SkillBase& waves = Learn(Electromagnetic);
    waves.OnCastSkillItem(
        {Condition::kOnNewMonsterHit, Item::ElectromagneticBall, {0, 0, 0, 0, 0, 0, 0, 0, 1}, target.get()});
    EXPECT_TRUE(waves.skillCasters.empty());
}

TEST_F(SkillTest, AWaveIsDrawnAsLongAsItsLengthWhileItHitsAsFarAsItsTarget) {
    SkillBase& waves = Learn(Electromagnetic);
    // A short wave, and a monster just inside the skill's reach beyond it.
    waves.skillData->ModifyItem(Item::Electromagnetic, [](NewSkillItemData& wave) { wave.SetParams({20}); });
    const Vec3 hero = waves.skillData->owner->planePos;
    const MonsterPtr far = Spawn(kSturdy, {hero.x, hero.y + 14});
    // The drawn length is half of the first parameter, so 20 gives 10. The next check makes sure
    // that the monster really stands beyond it; otherwise the hit at the end would prove nothing.
    const float length = waves.skillData->GetSkillItemData(Item::Electromagnetic).Param(0) * 0.5f;
    ASSERT_GT(glm::distance(Vec2(far->planePos), Vec2(waves.skillData->CastPoint())), length);
    ASSERT_TRUE(waves.CastSkill());
    driver.WaitUntil("the wave", [&] { return !waves.skillCasters.at(0)->skillItemList.empty(); });
    const auto& wave = *waves.skillCasters.at(0)->skillItemList.at(0);
    // The item exists before its visual is attached, so the test waits for each in turn.
    driver.WaitUntil("its look", [&] { return wave.showObj != nullptr; });
    const auto show = wave.showObj->GetComponentInChildren<ElectromagneticShowObj>();
    ASSERT_TRUE(show);
    EXPECT_FLOAT_EQ(show->Range(), length);
    driver.WaitUntil("the hit", [&] { return DamageTo(far) > 0; });
}

TEST_F(SkillTest, AGunBulletTurnsAtTheWallsWhileItHasBouncesAndThenLeavesTheMap) {
    SkillBase& gun = Learn(BraveShoot);
    gun.skillData->HandleDynamicAddAttr(Attr::CatapultCountDelta, Item::BraveShoot, 2);
    // The pierce count lets the bullet fly on after the monster it is aimed at, so that the walls
    // and not the hit decide its path.
    gun.skillData->HandleDynamicAddAttr(Attr::PierceDelta, Item::BraveShoot, 5);
    const MonsterPtr aim = Spawn(kSturdy, {4.4f, 2});
    ASSERT_TRUE(gun.CastSkill());
    driver.WaitUntil("the shot", [&] { return !gun.skillCasters.at(0)->skillItemList.empty(); });
    const std::shared_ptr<SkillItemBase> bullet = gun.skillCasters.at(0)->skillItemList.at(0);
    std::vector<Vec2> path;
    for (driver.Step(); !bullet->isOver; driver.Step()) path.push_back(Vec2(bullet->GetLogicObjPos()));

    int sideTurns = 0;
    int endTurns = 0;
    for (size_t i = 2; i < path.size(); ++i) {
        const Vec2 before = path[i - 1] - path[i - 2];
        const Vec2 after = path[i] - path[i - 1];
        // A turn shows as a change of sign between two successive steps: a negative product in x
        // is a side wall, one in y is an end of the field. The loop starts at the third point
        // because it needs two steps to compare.
        sideTurns += before.x * after.x < 0;
        endTurns += before.y * after.y < 0;
    }
    EXPECT_EQ(sideTurns, 1);
    EXPECT_EQ(endTurns, 1);
    EXPECT_EQ(bullet->newSkillItemData.catapultCount.Value(), 0);
    const Vec2 end = path.back();
    // With both bounces spent, the bullet must fly clearly past an edge before it is over, either
    // beyond a side or below the hit line.
    EXPECT_TRUE(std::abs(end.x) >= LevelMgr::maxMapX + 1.9f || end.y <= BattleRound::mainPlayerMap->hitPosY - 1.9f)
        << end.x << ", " << end.y;
    EXPECT_EQ(DamageTo(aim), kAttack);
}

TEST_F(SkillTest, CastsAndFirstHitsFillTheGunAndCutCooldownsNoMoreOftenThanTheirGap) {
    SkillData::BraveShoot& gun = *Learn(BraveShoot).skillData->braveShoot;
    SkillData::BaseData& triggers = *Learn(Thunderstrike, {},
                                           {{40003, 104, 0, 2, 3},
                                            {30010, 104, 104001, 1, 0, 0, 1},
                                            {40009, 104, 1, 1, 0.25f, 5, 0, 104001, 104002},
                                            {40009, 104, 0, 1, 0.5f, 0, 0, 104001}})
                                         .skillData->baseData;
    gun.curAmmo = 0;
    for (int cast = 0; cast < 5; ++cast) triggers.OnCastSkillItem(Item::Thunderstrike);
    EXPECT_EQ(gun.curAmmo, 6) << "three rounds every second cast";

    std::vector<float> cuts;
    EventDispatcher::Add(kOnBattleCDSkillNeedReduceCD, [&](float rate) { cuts.push_back(rate); });
    const float start = TimeUtils::realtimeSinceStartup;
    for (const float at : {10.f, 12.f, 16.f}) {
        // The clock is set directly, without running the battle. The gap of 5 seconds is measured
        // from the last cut that was made: 12 is 2 seconds after it and is refused, while 16 is 6
        // seconds after it and passes.
        TimeUtils::realtimeSinceStartup = start + at;
        triggers.OnFirstHitMons(Item::Thunderstrike);
    }
    EXPECT_EQ(cuts, (std::vector{0.25f, 0.25f})) << "at 10 s and 16 s, and never for the row that lists no items";
    EXPECT_EQ(gun.curAmmo, gun.maxAmmo);

    gun.curAmmo = 0;
    triggers.OnFirstHitMons(Item::ThunderstrikeNoEnhance);
    EXPECT_EQ(gun.curAmmo, 0) << "the refill is for the first item only";
}

TEST_F(SkillTest, AFreeShotCostsNoRoundAtTheBestChanceOfItsRows) {
    for (const float chance : {0.f, 1.f}) {
        SCOPED_TRACE(chance);
        Skills().ClearAllNowSkills();
        // Both rows apply to the same gun, and the row with chance 0 comes first. Taking the first
        // row would make the second case pay for its shots, so the larger chance has to win.
        SkillData::BraveShoot& gun =
            *Learn(BraveShoot, {}, {{30008, 101, 0}, {30008, 101, chance}}).skillData->braveShoot;
        const int before = gun.curAmmo;
        for (int shot = 0; shot < 3; ++shot) gun.CostAmmo();
        EXPECT_EQ(gun.curAmmo, chance > 0 ? before : before - 3);
    }
}

TEST_F(SkillTest, BonusConditionsRaiseAnAreaHitByTheirRateWhenTheyApply) {
    constexpr int kStun = 20006;
    struct Case {
        ConditionRows conditions;
        bool isStunned;
        float bonus;
    };
    // The case without conditions must stay first, because its damage becomes the measure for the
    // others. The last case shows that bonuses add up: 1 + 0.5 + 0.25 = 1.75, where multiplying
    // would give 1.875.
    const Case cases[] = {
        {{}, false, 0},
        {{{10022, 104, 0, kStun, 0.5f}}, true, 0.5f},
        {{{10022, 104, 0, kStun, 0.5f}}, false, 0},
        {{{10022, 104, 104999, kStun, 0.5f}}, true, 0},
        {{{10031, 104, 0, 0, 100, 0.25f}}, false, 0.25f},
        {{{10031, 104, 0, 0, 0, 0.25f}}, false, 0},
        {{{10022, 104, 0, kStun, 0.5f}, {10031, 104, 0, 0, 100, 0.25f}}, true, 0.75f},
    };
    float plain = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.conditions));
        Skills().ClearAllNowSkills();
        const MonsterPtr mons = Spawn(kSturdy);
        if (test.isStunned) mons->buffComp.TryAddBuff(StunData{1, 99}, {.sourcePlayer = PlayerMgr::mainPlayer.get()});
        ASSERT_TRUE(Learn(Thunderstrike, {}, test.conditions).CastSkill());
        RunOut();
        const auto damage = static_cast<float>(DamageTo(mons));
        if (plain == 0) plain = damage;
        // The tolerance covers the rounding of damage to whole numbers.
        EXPECT_NEAR(damage / plain, 1 + test.bonus, 0.02f);
        // Killing the monster leaves the next case with a single fresh target nearby, free of the
        // stun.
        Hurt(mons, mons->hp);
    }
}

TEST_F(SkillTest, AnItemCanBeMadeToLeaveMonstersVulnerable) {
    SkillBase& thunder = Learn(Thunderstrike, {}, {{10055, 104, 104001, 2, 5, 0.3f}});
    const NewSkillItemData& record = thunder.skillData->GetSkillItemData(Item::Thunderstrike);
    EXPECT_TRUE(record.isCanVulnerability);
    // The last three columns of the row are read in order: attribute 2, a duration of 5 and a
    // value of 0.3.
    EXPECT_EQ(record.vulnerabilityData.duration, 5);
    EXPECT_EQ(ToInt(record.vulnerabilityData.attackAttr), 2);
    EXPECT_FLOAT_EQ(record.vulnerabilityData.value, 0.3f);
    const MonsterPtr mons = Spawn(kSturdy);
    thunder.CastSkill();
    RunOut();
    EXPECT_TRUE(mons->buffComp.IsHaveBuff(BuffID::Vulnerability));
}

TEST_F(SkillTest, AnItemWearsTheReplacementVisualThatItsConditionsChoose) {
    const std::string visuals[] = {"Assets/GameAssets/Effects/Gun/BurnHit.prefab",
                                   "Assets/GameAssets/Effects/Gun/ElectricHit.prefab",
                                   "Assets/GameAssets/Effects/Gun/FrostHit.prefab"};
    // The test edits a copy of the real row and puts it back before any skill is learned, so the
    // skills of all cases see the three visuals.
    Configs::SkillItemItem row = Configs::SkillItem().At(ToInt(Item::Thunderstrike));
    row.ReplaceFireFx = {visuals[0], visuals[1], visuals[2]};
    AddRows(Configs::SkillItem(), {row});
    struct Case {
        ConditionRows conditions;
        int visual;
    };
    // The pools keep what each case loaded.
    const Case cases[] = {
        {{{10059, 104, 1, 104002, 0}}, -1},
        {{{10059, 104, 1, 104001, 0}, {10059, 104, 1, 104002, 104001, 1}}, 1},
        {{{10059, 104, 0, 2}, {10059, 104, 1, 104001, 0}}, 2},
    };
    std::set<int> worn;
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.conditions));
        Skills().ClearAllNowSkills();
        Spawn(kSturdy);
        ASSERT_TRUE(Learn(Thunderstrike, {}, test.conditions).CastSkill());
        RunOut();
        if (test.visual >= 0) worn.insert(test.visual);
        // Visuals stay held after their case, so the set of worn ones grows and all three are
        // checked each time. When two rows match, the higher index is worn whether its row comes
        // first or last, and visual 0 must stay unloaded throughout.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(AssetStore::HoldCount(visuals[i]) > 0, worn.contains(i)) << visuals[i];
    }
}

}  // namespace
}  // namespace wk
