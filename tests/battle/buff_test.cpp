/*
 * Puts monsters built from rows of numeric entries through hits, debuffs and passing time, and
 * checks what is left of their life, place and buffs. In an entry the first number picks the
 * effect and the rest are its values. Make turns a list of entries into a monster, Shoot, Hurt and
 * Apply act on it, and the driver lets frames pass. The attacker's bonuses sit on Record and the
 * level's factors on Level, so a test sets them before the step that they shape. Damage is read
 * from the returned result at once, while effects that work over time need Advance or Step first.
 */
#include "battle/actors/monster_traits.h"
#include "battle/buffs/buff_data.h"
#include "battle/round/slg_pvp_round_mgr.h"
#include "tests/battle/actor_fixture.h"

namespace wk {
namespace {

using BuffTest = ActorTest;
using Seconds = DeltaValFloatPlain;

// Ids as the entries spell them: kFire is an attribute and also keys additionAttrisDmgDict, while
// the other two are debuffs.
constexpr int kFire = 6, kStun = 20006, kIgnite = 20001;

TEST_F(BuffTest, DefencesShapeARunOfHits) {
    // Each list of damages is one run of shots at the same monster, and an unhindered shot does
    // 100. Fire resistances of 30 and 20 add up and leave 50, but vulnerabilities of 20 and 50
    // give 150, not 170. The energy shield of 130 swallows the first 100 and takes its last 30 off
    // the second shot. Getting used to it halves each hit down to a floor of 20, so 25 is followed
    // by 20, not 12.5.
    const struct {
        const char* name;
        Entries entries;
        AttackAttr attr;
        std::vector<int64_t> damages;
    } cases[] = {
        {"resistance", {{1002, kFire, 30}, {1002, 32, 20}}, AttackAttr::Fire, {50}},
        {"another attribute's resistance", {{1002, kFire, 30}}, AttackAttr::Ice, {100}},
        {"vulnerability", {{1001, kFire, 20}, {1001, kFire, 50}}, AttackAttr::Fire, {150}},
        {"flying", {{1002, 11, 10000}}, AttackAttr::Ground, {0}},
        {"dodging", {{1008, 60}, {1008, 40}}, AttackAttr::Ice, {0, 0}},
        {"shield", {{1010, 2}}, AttackAttr::Ice, {0, 0, 100}},
        {"energy shield", {{1013, 130}}, AttackAttr::Ice, {0, 70, 100}},
        {"getting used to it", {{1017, 50, 20}}, AttackAttr::Ice, {100, 50, 25, 20, 20}},
        {"absorption", {{1018, kFire, 50}}, AttackAttr::Fire, {0}},
        {"double edge", {{1020, 50, -25, kStun}}, AttackAttr::Ice, {75}},
        {"shield after hits", {{1016, 2, 1}}, AttackAttr::Ice, {100, 100, 0, 100, 0}},
    };
    for (const auto& c : cases) {
        const MonsterPtr mons = Make({}, c.entries);
        std::vector<int64_t> damages;
        // The length of the expected list also sets how many shots are fired.
        for (size_t i = 0; i < c.damages.size(); ++i) damages.push_back(Shoot(mons, c.attr).dmge);
        EXPECT_EQ(damages, c.damages) << c.name;
    }
}

TEST_F(BuffTest, TheAttackersBonusesCombine) {
    const MonsterPtr mons = Make({}, {{1002, kFire, 50}});
    Record().isCritToMaxHpMons = true;
    Record().criticalDmgeRatio = 2;
    Record().chipDmgeDelta = 0.5f;
    Record().additionAttrisDmgDict[kFire] = 0.2f;
    // The first shot finds the monster at full life and crits. The second finds it hurt and does
    // not, so 330 is 165 times the ratio of 2.
    const MonsHitResult first = Shoot(mons);
    EXPECT_TRUE(first.isCrit);
    EXPECT_EQ(first.dmge, 330);
    EXPECT_EQ(Shoot(mons).dmge, 165);

    // The two shots took 495 of 1000, so another 165 could not kill and the death comes from the
    // kill chance. No time passes before the next shot, so the cooldown spares the fresh monster.
    Record().probabilityOneShotKill = {.killChance = 1, .cooldown = 5};
    EXPECT_TRUE(Shoot(mons).isCauseDeath);
    EXPECT_FALSE(Shoot(Make()).isCauseDeath);
}

TEST_F(BuffTest, HugeNumbersKeepTheirSixtyFourBits) {
    constexpr int64_t kBig = int64_t{1} << 33;
    // The level's rate scales the energy shield too: 2^23 times 2^10 is 2^33, exactly kBig, so a
    // blow of 3 * kBig gets 2 * kBig through.
    Level().hpAddRate = 1 << 10;
    const MonsterPtr mons = Make([](auto& row) { row.Hp = kBig; }, {{1013, 1 << 23}, {1017, 100, 100}});
    EXPECT_EQ(Hurt(mons, 3 * kBig).dmge, 2 * kBig);
    EXPECT_EQ(Shoot(mons, AttackAttr::Ice, kBig).dmge, 100 * kBig);
    // 1e30 is far beyond the largest int64_t, about 9.2e18, and a plain conversion of such a float
    // is undefined in C++. The hit must still count as deadly.
    EXPECT_TRUE(Shoot(mons, AttackAttr::Ice, 1e30f).isCauseDeath);
}

TEST_F(BuffTest, ProtectionsRefuseDebuffs) {
    // One layer of shield turns away both stuns, so a refused debuff does not use it up as a hit
    // does. Rage with a threshold of 100 percent holds in an unhurt monster. With a control count
    // of 3, two stuns land and the third is itself refused.
    const struct {
        const char* name;
        Entries entries;
        std::vector<bool> landed;
    } cases[] = {
        {"immune", {{1004, kStun}}, {false}},
        {"immune to another", {{1004, kIgnite}}, {true}},
        {"shield", {{1010, 1}}, {false, false}},
        {"raging", {{1009, 100, 9, 100}}, {false}},
        {"alarm flash", {{1021, 9}}, {false, false}},
        {"enough control", {{1022, 9, 9, kStun, 3}}, {true, true, false, false}},
    };
    for (const auto& c : cases) {
        const MonsterPtr mons = Make({}, c.entries);
        driver.Step();
        std::vector<bool> landed;
        for (size_t i = 0; i < c.landed.size(); ++i) landed.push_back(Apply(mons, StunData{1, 1}));
        EXPECT_EQ(landed, c.landed) << c.name;
    }
}

TEST_F(BuffTest, ANewControlRecordCountsAfreshAndAnEmptyImmunityEnds) {
    const MonsterPtr mons = Make({}, {{1022, 3, 9}});
    driver.Step();
    std::vector<bool> landed;
    for (int i = 0; i < 2; ++i) landed.push_back(Apply(mons, StunData{1, 1}));
    // Two stuns are already counted. Had the count gone on, the next one would be the third and
    // refused; instead two more land first.
    Apply(mons, BuffAddImmuneControlData{.triggerMaxVal = 3, .duration = 9});
    for (int i = 0; i < 3; ++i) landed.push_back(Apply(mons, StunData{1, 1}));
    EXPECT_EQ(landed, (std::vector<bool>{true, true, true, true, false}));

    const MonsterPtr named = Make({}, {{1004, kStun}});
    const MonsterPtr nameless = Make({}, {{1004, 1}});
    driver.Step();
    driver.Step();
    EXPECT_TRUE(named->buffComp.IsHaveBuff(BuffID::ImmuneDebuff));
    EXPECT_FALSE(nameless->buffComp.IsHaveBuff(BuffID::ImmuneDebuff));
}

TEST_F(BuffTest, DebuffsChangeHowFarAMonsterGetsInTwoSeconds) {
    Record().debuffDurationDelta = 0.2f;
    // Applies the records in the given order and measures the way down the field, so a negative
    // distance means that the monster ended further up. The distances fit a pace of one unit a
    // second: a freeze of 1 s lasts 1.2 s with the bonus, which leaves 0.8 s of walking.
    const auto expectWalk = [this](const char* name, float distance, auto... records) {
        const MonsterPtr mons = Make(Striker, {{1011, kStun, 70}});
        const float from = mons->planePos.y;
        (Apply(mons, records), ...);
        driver.Advance(2);
        EXPECT_NEAR(from - mons->planePos.y, distance, 0.12f) << name;
        EXPECT_FALSE(mons->IsStopMove() || mons->IsStopAttack()) << name;
    };
    const FrostbiteData frostbite{1, Seconds(9), 0.5f};
    expectWalk("a shorter freeze changes nothing", 0.8f, FreezeData::Lasting(1), FreezeData::Lasting(0.1f));
    // The bonus of 0.2 and the resistance of 70 percent are summed before they scale the time: 1 +
    // 0.2 - 0.7 leaves a stun of 0.5 s.
    expectWalk("resisted stun", 1.5f, StunData{1, 1});
    expectWalk("two shocks", 0.8f, ParalysisData{SkillItemID{1}, Seconds(1)},
               ParalysisData{SkillItemID{2}, Seconds(0.2f)});
    expectWalk("frostbite stacks past its maximum", 0.5f, frostbite, frostbite);
    // Half speed from the first record and 1.2 s from the second: 0.6 on the way while slowed,
    // then 0.8 at full pace.
    expectWalk("the stronger slow, the later time", 1.4f, CommonSlowDownData{Seconds(9), Seconds(0.5f)},
               CommonSlowDownData{Seconds(1), Seconds(0.1f)});
    expectWalk("magnetic field", 1.5f, MagneticFieldData{1, 0.5f});
    expectWalk("a second repel is ignored", -0.5f, RepelData{Seconds(0.5f), Seconds(2)},
               RepelData{Seconds(1), Seconds(9)});
    // The first pull moves it 3 in its one second and it walks 1 in the next. The debuff bonus
    // does not lengthen a pull.
    expectWalk("a weaker pull is ignored", 4, PullData{1, 3, 0, {0, -5, 0}}, PullData{1, 2, 0, {0, 9, 0}});
}

TEST_F(BuffTest, ABurnTicksAndMayKillInsideTheUpdate) {
    const MonsterPtr mons = Make({}, {{1005, kIgnite, 1}, {1003, 1, 1, 2, 100}});
    const int attack = Record().GetTotalAttackVal(0, SkillID::None);
    Apply(mons, IgniteData{1, 0.8f, 1});
    Apply(mons, IgniteData{0.1f, 0.1f, 9});
    driver.Advance(3);
    EXPECT_EQ(mons->hp, 1000 - 3 * attack);
    EXPECT_FALSE(mons->buffComp.IsHaveBuff(BuffID::Ignite));

    // Starts at -1 so that a callback that never came cannot pass for a count of 0.
    int carriers = -1;
    MonsterMgr::onMonsRemoveBuffAct.Add([&](Monster&, BuffID, int count) { carriers = count; });
    Apply(mons, IgniteData{0, 1, 5, true, 0.9f, 100});
    driver.Step();
    EXPECT_TRUE(mons->isDeath);
    EXPECT_EQ(carriers, 0);
}

TEST_F(BuffTest, LowHpSetsOffHealingRageAndIce) {
    const MonsterPtr healer = Make({}, {{1006, 50, 25, 0}});
    const MonsterPtr rager = Make({}, {{1009, 50, 1, 200}});
    const MonsterPtr frozen = Make();
    Apply(frozen, IceBlockData{0.5f, 1});
    // 600 off 1000 leaves 400, which is under the half at which all three react.
    for (const MonsterPtr& mons : {healer, rager, frozen}) Hurt(mons, 600);
    driver.Advance(0.5f);
    EXPECT_TRUE(healer->IsStopMove());
    EXPECT_EQ(rager->moveSpeedFactor, 2);
    EXPECT_TRUE(Shoot(rager).isImmunity && Shoot(frozen).isImmunity);

    driver.Advance(1);
    // The 400 left plus 25 percent of the full 1000.
    EXPECT_EQ(healer->hp, 650);
    for (const MonsterPtr& mons : {healer, rager, frozen}) {
        EXPECT_EQ(Shoot(mons).dmge + Shoot(mons).dmge, 200);
        EXPECT_FALSE(mons->IsStopMove());
    }
}

TEST_F(BuffTest, BroodsKeepToTheirLimits) {
    AddDummy(7);
    const auto brood = [] { return std::ranges::count(MonsterMgr::GetMonsterList(), 7, &Monster::monsterId); };
    const MonsterPtr mother = Make({}, {{1014, 7, 2, 1, 3}, {1012, 7, 2}, {1012, 7, 2}}, {4.8f, 5});
    driver.Advance(4.5f);
    EXPECT_EQ(brood(), 3);
    // The temporary is a shared pointer of its own, so the monster outlives its place in the map
    // if the blow removes it.
    Hurt(MonsterPtr(MonsterMgr::monsters.rbegin()->second), 100);
    driver.Advance(1);
    EXPECT_EQ(brood(), 3);
    // Two entries of two pieces each bring 4 more on top of the 3.
    Hurt(mother, mother->hp);
    EXPECT_EQ(brood(), 7);
    for (const MonsterPtr& mons : MonsterMgr::GetMonsterList()) EXPECT_LE(mons->pos.x, 4.8f);
    KillAll();

    const MonsterPtr caller = Make({}, {{1015, 2, 7, 2, 3}});
    for (int hit = 0; hit < 6; ++hit) Hurt(caller, 1);
    EXPECT_EQ(brood(), 4);
}

// Monsters that split or call others up near the top of the field: their spawns stand no higher than the spawn line,
// under which the battle window's top bar stands clear, and one already above the line has its spawns level with it.
TEST_F(BuffTest, AMonstersSpawnsStandNoHigherThanTheSpawnLine) {
    AddDummy(7);
    const float line = Map().monsSpawnMapY;
    // The lowest and highest y bound where the spawns may stand. A call-up stands one unit above
    // its caller, as the case further down shows, so from 0.5 below the line it would pass it and
    // is held at the line.
    struct Case {
        const char* name;
        float from;
        Entries entries;
        bool dies;
        float lowest, highest;
    };
    const Case cases[] = {
        {"a split just below the line", line - 0.3f, {{1012, 7, 24}}, true, line - 0.3f, line},
        {"a call-up just below it", line - 0.5f, {{1015, 1, 7, 3}}, false, line, line},
        {"a call-up further down", line - 3, {{1015, 1, 7, 3}}, false, line - 2, line - 2},
        {"a split above it", line + 1, {{1012, 7, 24}}, true, line + 1, line + 1},
    };
    for (const Case& c : cases) {
        const MonsterPtr mother = Make({}, c.entries, {0, c.from});
        Hurt(mother, c.dies ? mother->hp : 1);
        int spawns = 0;
        for (const MonsterPtr& mons : MonsterMgr::GetMonsterList()) {
            // A caller survives its hit and is still in the list, so only the dummies are
            // measured.
            if (mons->monsterId != 7) continue;
            ++spawns;
            EXPECT_GE(mons->pos.y, c.lowest - 1e-4f) << c.name;
            EXPECT_LE(mons->pos.y, c.highest + 1e-4f) << c.name;
        }
        // Without this, a case that spawned nothing would pass unnoticed.
        EXPECT_GT(spawns, 0) << c.name;
        KillAll();
    }
}

TEST_F(BuffTest, AMonsterIsSentHomeOnceAndLeftAloneMeanwhile) {
    const MonsterPtr mons = Make(Striker);
    int sent = 0;
    EventDispatcher::Add(kMonsterBeForceBackHomeByBuff, [&] { ++sent; });
    driver.Advance(2);
    Apply(mons, BackHomeData{});
    // Refused because the monster is on its way home; the same stun lands once it has arrived.
    EXPECT_FALSE(Apply(mons, StunData{1, 1}));
    driver.Advance(1.1f);
    EXPECT_NEAR(mons->planePos.y, 4, 0.1f);
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(Apply(mons, StunData{1, 1}));
}

TEST_F(BuffTest, ChallengeConditionsApplyAndFaultyOnesAreSkipped) {
    // The condition at level 0 has no entry and is reported, which must not keep the two after it
    // from applying.
    driver.ExpectError("挑战模式找不到对应词条 ID:2003 LV:0");
    const MonsterPtr mons = Make();
    HandleChallengeMonsterCondition(*mons,
                                    {.levelNum = 10, .challengeMonsterConditions = {{2003, 0}, {2003, 1}, {2005, 1}}});
    // The conditions add a fifth to the life of 1000, take 4 off the second shot, and cut a stun
    // of 2 s to 1.9 s.
    EXPECT_EQ(mons->hp, 1200);
    EXPECT_EQ(Shoot(mons).dmge, 100);
    EXPECT_EQ(Shoot(mons).dmge, 96);
    Apply(mons, StunData{1, 2});
    EXPECT_NEAR(mons->buffComp.GetHardControlMaxTime(), 1.9f, 0.001f);
}

TEST_F(BuffTest, ARaidTroopTakesItsOwnEntriesInPlaceOfTheRowsEvenWhenItHasNone) {
    BattleMain::curBattleMode = BattleMode::SLGPVP;
    const auto troop = [](Entries entrys) {
        // Runs while Make prepares the row, so the troop's info is stored under the id that this
        // very monster gets.
        return [entrys](Configs::MonsterItem& row) {
            SlgPvpRoundMgr::monsterInfos[row.ID] = {.monsterId = row.ID, .baseHp = 1000, .entrys = entrys};
        };
    };
    const Entries shield{{1010, 2}};
    // A troop whose level has no row brings a null list, which holds no buff.
    EXPECT_FALSE(Make(troop({}), shield)->buffComp.IsHaveBuff(BuffID::Shield));
    const MonsterPtr given = Make(troop({{1008, 40}}), shield);
    EXPECT_TRUE(given->buffComp.IsHaveBuff(BuffID::Avoid));
    EXPECT_FALSE(given->buffComp.IsHaveBuff(BuffID::Shield));
    // No troop info is written for this one, so the row's own entries count even in this mode.
    EXPECT_TRUE(Make({}, shield)->buffComp.IsHaveBuff(BuffID::Shield));
    // The mode is static and would carry over into the tests that follow.
    BattleMain::curBattleMode = BattleMode::Normal;
}

}  // namespace
}  // namespace wk
