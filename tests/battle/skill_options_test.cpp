/*
 * Checks which upgrades and skills the player is offered, and what taking one changes. The tests
 * put made-up upgrade rows into the battle tables before Start, then read the offers back through
 * Candidates or GetOptions and take them through Apply. Results depend on what was taken before,
 * so the order of steps within a test matters. The last test turns to the skill list itself, for
 * unlocking and for the energy of combat skills.
 */
#include <set>

#include "config/tables/battle_config.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/plain_skills.h"

namespace wk {
namespace {

using Options = BattleSkillOptionsMgr;
using Ids = std::set<int>;

class SkillOptionsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        UsePlainSkills(7);
        BattleSceneData::isTrainning = true;
    }

    // Starts from a plain upgrade row of skill 101 and lets the edit change it before it enters
    // the table, so each test spells out only the condition it is about.
    static void AddUpgrade(int id, const std::function<void(BattleSkillBuffCfg&)>& edit = [](auto&) {}) {
        BattleSkillBuffCfg cfg = UpgradeOf(101, id);
        edit(cfg);
        AddRows(BattleSkillCfg::BattleSkillBuffCfgs, {cfg});
    }
    // A set drops order and repeats, so the comparisons do not depend on how the draw is shuffled.
    static Ids Candidates() {
        const std::vector<int> ids = Options::GetCanOptionalBuffSkills().ids;
        return {ids.begin(), ids.end()};
    }
    static void Take(int upgrade) { Options::Apply({Options::SkillOptionType::BuffSkill, upgrade}); }
};

TEST_F(SkillOptionsTest, AnUpgradeIsOfferedOnlyWhileItsConditionsHold) {
    AddUpgrade(kPlainUpgrade, [](auto& cfg) { cfg.MaxSkillNumber = 2; });
    AddUpgrade(902, [](auto& cfg) { cfg.PreBattleSkillID = {{kPlainUpgrade, 2}}; });
    AddUpgrade(903, [](auto& cfg) { cfg.PreSkillID = {{101, 0}, {102, 0}}; });
    AddUpgrade(904, [](auto& cfg) { cfg.PreSkillID = {{101, 5}}; });
    AddUpgrade(905, [](auto& cfg) { cfg.IsLocked = 1; });
    AddUpgrade(906);
    AddUpgrade(907, [](auto& cfg) { cfg.IsLocked = 1; });
    AddUpgrade(10116);
    AddUpgrade(10124);
    Record().buffSkillReplaceList = {{906, 907}};
    Start();
    EXPECT_EQ(Candidates(), (Ids{kPlainUpgrade, 907, 10116, 10124}));

    // Two takes bring the plain upgrade to its maximum of 2, which removes it and opens 902.
    // Learning 102 completes the pair that 903 asks for, while 904 still lacks level 5 of skill
    // 101.
    for (const int upgrade : {kPlainUpgrade, kPlainUpgrade, 10116}) Take(upgrade);
    Options::Apply({Options::SkillOptionType::Skill, 102});
    EXPECT_EQ(Candidates(), (Ids{902, 903, 907, 10116}));
}

TEST_F(SkillOptionsTest, UpgradesThatExcludeEachOtherNeverComeTogether) {
    AddUpgrade(kPlainUpgrade, [](auto& cfg) { cfg.MutexBattleSkillId = {902}; });
    AddUpgrade(902, [](auto& cfg) { cfg.MutexBattleSkillId = {kPlainUpgrade}; });
    Start();
    std::set<Ids> draws;
    // If both outcomes are equally likely, fifty draws miss one of them about once in 2^49 runs.
    for (int i = 0; i < 50; ++i) draws.insert(Candidates());
    EXPECT_EQ(draws, (std::set<Ids>{{kPlainUpgrade}, {902}}));
    Take(902);
    EXPECT_EQ(Candidates(), Ids{902});
}

TEST_F(SkillOptionsTest, FiveSkillsAreTheLimitAndWhatIsLeftFillsTheChoice) {
    AddUpgrade(kPlainUpgrade, [](auto& cfg) { cfg.MaxSkillNumber = 1; });
    Start();
    const auto four = Options::GetOptions(4);
    ASSERT_EQ(four.size(), 4);
    EXPECT_EQ(four[1].Id, kPlainUpgrade);
    // Adding the owned 101 to the set proves two things at once: the three new skills differ, and
    // none is already owned.
    EXPECT_EQ((Ids{four[0].Id, four[2].Id, four[3].Id, 101}).size(), 4);

    for (int skill = 102; skill <= 105; ++skill) Options::Apply({Options::SkillOptionType::Skill, skill});
    EXPECT_EQ(Options::GetOptions(3), std::vector<Options::SkillOption>(3, four[1]));
    Take(kPlainUpgrade);
    EXPECT_TRUE(Options::GetOptions(3).empty());
}

TEST_F(SkillOptionsTest, ALowWallPutsTheHealFirstUntilItIsUsedUp) {
    AddRows(Configs::BattleConfig(), {{.Id = 4001, .ParamInt1 = {100, 100, 100}}});
    Start();
    EXPECT_EQ(Options::GetOptions(3).at(0).optionType, Options::SkillOptionType::Skill);
    Wall().wallHp = 1;
    EXPECT_EQ(Options::GetOptions(3).at(0).Id, BattleSkillCfg::kWallHealId);
    Take(BattleSkillCfg::kWallHealId);
    // The heal is worth 1500 here, so 1 becomes 1501. Lowering the wall again then shows that the
    // heal is gone although the need is back.
    EXPECT_EQ(Wall().wallHp, 1501);
    Wall().wallHp = 1;
    EXPECT_EQ(Candidates(), Ids{kPlainUpgrade});

    driver.ExpectError("BattleConfig row 4001 gives 1 new-skill chances for 3 options");
    AddRows(Configs::BattleConfig(), {{.Id = 4001, .ParamInt1 = {100}}});
    EXPECT_TRUE(Options::GetOptions(3).empty());
}

TEST_F(SkillOptionsTest, ASkillIsUnlockedOnceAndACombatSkillCostsEnergyOnlyWhenItCasts) {
    Record().addNewKillDmgeDelta = 0.25f;
    Record().SetCombatSkillLv(ports::Uid(), kCombatSkill, 0);
    Record().combatEnergy = 25;
    Start();
    int unlocks = 0;
    EventDispatcher::Add(kOnHeroUnlockSkill, [&] { ++unlocks; });
    const SkillBase* locked = Skills().AddSKill(SkillID::Napalm, false);
    EXPECT_EQ(Skills().GetNowOwnSkillNum(), 1);
    // The second unlock must change nothing: one event, and one gain of 0.25 instead of 0.5.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Skills().AddSKill(SkillID::Napalm, true), locked);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(Record().totalAddNewKillDmgeDelta, 0.25f);
    EXPECT_ANY_THROW(Skills().AddSKill(SkillID::BagCoinMaker, true));

    EXPECT_TRUE(Skills().CastCombatSkill(kCombatSkill, false));
    EXPECT_FALSE(Skills().CastCombatSkill(kCombatSkill, false));
    EXPECT_EQ(Record().combatEnergy, 25 - kCombatSkillCost);
}

}  // namespace
}  // namespace wk
