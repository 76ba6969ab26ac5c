// Every skill in the tables, with each of its upgrades.

#include "config/tables/skill_tree.h"
#include "engine/sprite/sprite.h"
#include "tests/battle/skill_fixture.h"

namespace wk {
namespace {

using Cfg = BattleSkillCfg;

// CombatMax itself is left out, and so is any id in the range for which SkillFactory has no class.
// The result supplies the parameters of EverySkill, and it is built when googletest registers the
// suite, before a fixture is set up, so it can't rely on battle state.
std::vector<SkillID> SkillsWithAClass() {
    std::vector<SkillID> ids;
    for (int id = ToInt(SkillID::Min); id < ToInt(SkillID::CombatMax); ++id) {
        if (SkillFactory::Has(static_cast<SkillID>(id))) ids.push_back(static_cast<SkillID>(id));
    }
    return ids;
}

/// Takes an upgrade as a player would have to: after the skills and upgrades that it needs.
void Take(SkillComp& skills, int upgradeId, int times = 1) {
    // The order matters: base skills first, then the needed upgrades by recursion, each as often
    // as need[1] says, then the upgrade itself. The recursion ends only because the rows' needs
    // form no cycle.
    const BattleSkillBuffCfg& row = Cfg::BattleSkillBuffCfgs.At(upgradeId);
    for (const auto& need : row.PreSkillID) {
        // A needed id without a row in SkillBaseCfgs is passed over.
        if (Cfg::SkillBaseCfgs.Contains(need[0])) skills.AddSKill(static_cast<SkillID>(need[0]), false);
    }
    for (const auto& need : row.PreBattleSkillID) Take(skills, need[0], need[1]);
    // Each pass adds the upgrade once to every linked skill, until FindBuffSkill accepts the
    // count. An upgrade that is already there often enough is not added again, and a row must link
    // at least one skill for the loop to get anywhere.
    while (!skills.FindBuffSkill(upgradeId, times)) {
        for (const int id : row.LinkBaseSkill)
            skills.AddSKill(static_cast<SkillID>(id), false)->AddBuffSkill(upgradeId);
    }
}

// Runs its tests once per skill id from SkillsWithAClass, which GetParam() returns.
class EverySkill : public SkillTest, public testing::WithParamInterface<SkillID> {
protected:
    // Clearing the skills first keeps upgrades of an earlier call out of this one. The fatal
    // assertion on the cast leaves just this call, so the test goes on with its next set, and the
    // trace tells which set failed.
    void CastWith(const std::vector<int>& upgrades) {
        SCOPED_TRACE("upgrades " + testing::PrintToString(upgrades));
        Skills().ClearAllNowSkills();
        SpawnCrowd();
        SkillBase& skill = Learn(GetParam());
        for (const int id : upgrades) Take(Skills(), id);
        const double before = skill.skillData->totalDmge;
        ASSERT_TRUE(skill.CastSkill());
        RunOut();
        EXPECT_GT(skill.skillData->totalDmge, before);
        driver.CheckLog();
    }
};

TEST_P(EverySkill, HurtsACrowdAndEndsWithEachUpgrade) {
    std::vector<int> upgrades;
    for (const BattleSkillBuffCfg& row : Cfg::BattleSkillBuffCfgs) {
        // An upgrade belongs to the skill if its LinkBaseSkill names the skill's id.
        if (std::ranges::count(row.LinkBaseSkill, ToInt(GetParam())) > 0) upgrades.push_back(row.BattleSkillID);
    }
    // Holds in both directions: a combat skill has no upgrades, and any other skill has at least
    // one.
    EXPECT_EQ(upgrades.empty(), SkillComp::CheckIsCombatSkill(GetParam()));

    // From bare skill to single upgrades to all of them together, so a failure in the last runs
    // alone points to a combination.
    CastWith({});
    for (const int id : upgrades) CastWith({id});
    CastWith(upgrades);
    // With effects hidden the skill must still do damage, so its hits can't depend on the effect
    // being shown.
    BattleRound::lowRnderSettingHides[ELowRenderSettings::HideEffect] = true;
    CastWith(upgrades);
}

TEST_P(EverySkill, NeedsATargetAndCanBeClearedInMidCast) {
    SkillBase& skill = Learn(GetParam());
    EXPECT_FALSE(skill.CastSkill());
    // A cast that finds no target must not start the cooldown.
    EXPECT_EQ(skill.nextCastTime, 0);

    SpawnCrowd();
    ASSERT_TRUE(skill.CastSkill());
    driver.Advance(0.4f);
    // A weak pointer, so that the test itself doesn't keep the data alive. It expires only if
    // nothing from the interrupted cast still holds it five seconds after leaving.
    const std::weak_ptr<SkillData> data = skill.skillData;
    Leave();
    driver.Advance(5);
    EXPECT_TRUE(data.expired());
}

// The names must be unique and made of letters, digits and underscores, or googletest refuses
// them.
INSTANTIATE_TEST_SUITE_P(Skills, EverySkill, testing::ValuesIn(SkillsWithAClass()),
                         [](const auto& info) { return EnumName(info.param); });

TEST_F(SkillTest, EveryRowHasItsClassItsTextsAndItsIcon) {
    const auto check = [](const std::string& name, const std::string& icon) {
        EXPECT_FALSE(name.empty()) << icon;
        Sprite::Find(icon);
    };
    for (const SkillBaseCfg& row : Cfg::SkillBaseCfgs) {
        EXPECT_TRUE(SkillFactory::Has(static_cast<SkillID>(row.ID))) << row.ID;
        check(row.BattleDesc, row.Icon);
    }
    for (const CombatSkillCfg& row : Cfg::CombatSkillCfgs) {
        EXPECT_TRUE(SkillFactory::Has(static_cast<SkillID>(row.BattleSkillID))) << row.BattleSkillID;
        check(row.NameKey, row.Icon);
    }
    for (const BattleSkillBuffCfg& row : Cfg::BattleSkillBuffCfgs) check(row.Desc, row.Icon);
    for (const auto& row : Configs::SkillTree()) EXPECT_TRUE(Cfg::BattleSkillBuffCfgs.Contains(row.BattleSkillID));
}

TEST_F(SkillTest, ANewAccountCanBeOfferedEveryUpgradeThatIsNotLocked) {
    for (const BattleSkillBuffCfg& row : Cfg::BattleSkillBuffCfgs) {
        if (row.IsLocked == 1 || row.BattleSkillID == Cfg::kWallHealId) continue;
        // Each row starts from its own needs alone, so what was taken for the row before can't
        // help or block it.
        Skills().ClearAllNowSkills();
        for (const auto& need : row.PreSkillID) Skills().AddSKill(static_cast<SkillID>(need[0]), true);
        for (const auto& need : row.PreBattleSkillID) Take(Skills(), need[0], need[1]);
        // Of upgrades that exclude each other, each draw holds only one.
        bool isOffered = false;
        // A draw may miss the upgrade by chance, so it gets up to 50, and the first hit ends the
        // loop.
        for (int draw = 0; draw < 50 && !isOffered; ++draw) {
            isOffered =
                std::ranges::count(BattleSkillOptionsMgr::GetCanOptionalBuffSkills().ids, row.BattleSkillID) > 0;
        }
        EXPECT_TRUE(isOffered) << row.BattleSkillID;
    }
}

TEST_F(SkillTest, AnUpgradeForAContainerWithoutAnOwnerGoesNowhereAndIsLogged) {
    const std::unique_ptr<SkillComp> orphan = SkillComp::Create();
#ifndef NDEBUG
    // The error is expected in debug builds only; the null result is checked in every build.
    driver.ExpectError("添加技能BUFF但是owner为空, BraveShoot 10101");
#endif
    EXPECT_EQ(orphan->AddBuffSkill(SkillID::BraveShoot, 10101, false), nullptr);
}

}  // namespace
}  // namespace wk
