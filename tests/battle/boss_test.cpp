#include "battle/actors/boss.h"
#include "battle/query/battle_helper.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_data.h"
#include "engine/render/sprite_renderer.h"
#include "tests/battle/actor_fixture.h"
#include "tools/drive/in_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kBoss = 3002;
/// How long a player needs to take in a boss: its look, its name and its bar.
constexpr float kReadingSeconds = 5;
/// The longest a boss may take to come in.
constexpr float kLongestEntrance = 4;

SpriteRenderer& Body(const Boss& boss) { return *boss.obj()->GetComponentInChildren<SpriteRenderer>(); }

/// A level's battle with its window, which brings only the bosses that it is told to, and a hero who does not shoot.
class BossTest : public ActorTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        BattleScreen::isHeadless = false;
        Disarm();
        Start();
        for (StageData& stage : Level().stages) stage.monsterPools.clear();
        Level().bossPool.clear();
        driver.WaitUntil("the window", [] { return UIManager::GetWindow(WindowModel::UIBattleMainView) != nullptr; });
    }

    /// The next boss of the level, drawn where the level draws its bosses.
    std::shared_ptr<Boss> SendBoss() {
        Level().bossPool.push_back({BattleRound::curRoundTime(), kBoss});
        driver.Step();
        return Found();
    }

    /// One that appears on the spawn line at that x.
    std::shared_ptr<Boss> SpawnBossAt(float x) {
        LevelMgr::SpawnExtraMonster(kBoss, {x, Map().monsSpawnMapY, 0}, PlayerMgr::MainUid());
        return Found();
    }

    /// Steps until the boss has come in, and then as long as it takes to read it, failing on any frame in which some
    /// of it is out of sight.
    void WatchItComeInAndStay(const Boss& boss) {
        const float start = BattleRound::curRoundTime();
        driver.WaitUntil("the boss to come in", [&] { return !boss.isEntering; }, kLongestEntrance);
        EXPECT_TRUE(boss.Hud()->ActiveInHierarchy());
        const float arrival = BattleRound::curRoundTime();
        EXPECT_GT(arrival - start, 1) << "an entrance that can be seen";
        while (BattleRound::curRoundTime() < arrival + kReadingSeconds) {
            ASSERT_EQ(drive::OutOfView(boss), "") << "at " << BattleRound::curRoundTime() - arrival << " s";
            driver.Step();
        }
    }

private:
    static std::shared_ptr<Boss> Found() {
        for (const MonsterPtr& mons : MonsterList(MonsterMgr::GetMonsterList())) {
            if (mons->monsterId == kBoss && !mons->IsGone()) return std::dynamic_pointer_cast<Boss>(mons);
        }
        throw Error("no boss came");
    }
};

TEST_F(BossTest, ALevelsBossWalksInBelowTheTopOfTheWindowAndStaysInViewLongEnoughToRead) {
    const auto boss = SendBoss();
    WatchItComeInAndStay(*boss);
}

TEST_F(BossTest, ABossDrawnAtTheEdgeOfTheFieldComesInWhollyOnTheScreen) {
    for (const float x : {LevelMgr::minMonsSpawnMapX, LevelMgr::maxMonsSpawnMapX}) {
        SCOPED_TRACE(x);
        const auto boss = SpawnBossAt(x);
        WatchItComeInAndStay(*boss);
        MonsterMgr::DespawnMonster(*boss, false);
    }
}

TEST_F(BossTest, NothingTouchesABossUntilItHasComeIn) {
    const SkillData& skill = *Skills().AddSKill(SkillID::BraveShoot, false)->skillData;
    const auto boss = SendBoss();
    driver.Advance(0.5f);
    ASSERT_TRUE(boss->isEntering);
    EXPECT_FALSE(boss->Hud()->ActiveInHierarchy());
    EXPECT_LT(Body(*boss).color.a, 1);

    Hurt(boss, boss->hp);
    EXPECT_EQ(boss->hp, boss->maxHp);
    EXPECT_EQ(MonsterMgr::FindInAttackRangeMaxThreatMons(skill, 100), nullptr);
    MonsterList found;
    BattleHelper::FindMonsWithCircle(Vec2(boss->planePos), 3, {}, found, 3);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(BattleHelper::GetRandomMonster(0, PlayerMgr::MainUid()), nullptr);

    driver.WaitUntil("the boss to come in", [&] { return !boss->isEntering; }, kLongestEntrance);
    EXPECT_EQ(Body(*boss).color.a, 1);
    EXPECT_EQ(MonsterMgr::FindInAttackRangeMaxThreatMons(skill, 100), boss);
    EXPECT_EQ(BattleHelper::GetRandomMonster(0, PlayerMgr::MainUid()), boss);
    Hurt(boss, boss->hp);
    EXPECT_TRUE(boss->isDeath);
}

TEST_F(BossTest, ABossThatFlashesAwayLandsWhollyOnTheScreen) {
    const auto boss = std::dynamic_pointer_cast<Boss>(Spawn(kBoss, {0, 4}));
    // Enough jumps that one drawn as far out as a common may stand would be all but sure to come.
    for (int jump = 0; jump < 40; ++jump) {
        boss->RandomXPosMove();
        driver.Step();
        ASSERT_EQ(drive::OutOfView(*boss), "") << "after a jump to x " << boss->planePos.x;
    }
}

TEST_F(BossTest, ABossThatAppearsInTheFieldIsInTheFightAtOnce) {
    const auto boss = std::dynamic_pointer_cast<Boss>(Spawn(kBoss, {1, 4}));
    EXPECT_FALSE(boss->isEntering);
    EXPECT_EQ(boss->planePos.x, 1);
    EXPECT_TRUE(boss->Hud()->ActiveInHierarchy());
}

}  // namespace
}  // namespace wk
