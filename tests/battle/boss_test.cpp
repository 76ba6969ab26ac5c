#include <limits>

#include "battle/actors/boss.h"
#include "battle/query/battle_helper.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_data.h"
#include "core/scene/camera_mgr.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/text_layout.h"
#include "tests/battle/actor_fixture.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kBoss = 3002;
/// How long a player needs to take in a boss: its look, its name and its bar.
constexpr float kReadingSeconds = 5;
/// The longest a boss may take to come in.
constexpr float kLongestEntrance = 3;

/// Where the camera draws a rectangle of a node of the field, in screen points.
Rect OnScreen(const Node& node, Rect local) {
    Rect shown{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const Vec2 point(CameraMgr::MainCamera->WorldToScreenPoint(node.TransformPoint(Vec3(corner, 0))));
        shown = {glm::min(shown.min, point), glm::max(shown.max, point)};
    }
    return shown;
}

Ref<SpriteRenderer> HpBar() {
    for (const Ref<Node>& root : Scene::Roots()) {
        for (const Ref<SpriteRenderer>& bar : root->GetComponentsInChildren<SpriteRenderer>()) {
            if (bar->GetNode()->Name() == "HudHp") return bar;
        }
    }
    return {};
}

SpriteRenderer& Body(const Boss& boss) { return *boss.obj()->GetComponentInChildren<SpriteRenderer>(); }

/// The boss's picture, bar and name, as the screen shows them.
Rect BossOnScreen(const Boss& boss) {
    const Ref<SpriteRenderer> body = &Body(boss);
    const Ref<Node> frame = HpBar()->GetNode()->Parent();
    const Ref<Node> name = frame->Get("TextName");
    const TextRenderer& text = *name->Get<TextRenderer>();
    // A renderer has a hundred design units to a world unit.
    const Rect letters = TextLayout(text.text, text.style, Vec2(0)).Extent();
    return OnScreen(*body->GetNode(), body->LocalBounds())
        .Union(OnScreen(*frame, frame->Get<SpriteRenderer>()->LocalBounds()))
        .Union(OnScreen(*name, {letters.min / 100.f, letters.max / 100.f}));
}

/// What the battle window shows over the top of the field: the title bar's buttons, level bar, timer and side buttons,
/// and the boss warning.
std::vector<Ref<Node>> TopOfWindow() {
    const Ref<Node> window = UIManager::GetWindow(WindowModel::UIBattleMainView)->GetNode();
    std::vector<Ref<Node>> shown = drive::VisibleNodes(window->Find("BossWarningGroup"));
    for (const Ref<Node>& node : drive::VisibleNodes(window->Find("BattleTitlePanel"))) {
        // The panel and its groups span the screen; what a player reads or taps is smaller.
        if (drive::VisibleArea(*node).Width() < Screen::Bounds().Width() / 2) shown.push_back(node);
    }
    return shown;
}

/// Why the boss is not wholly in view, or empty.
std::string WhatHidesIt(const Boss& boss) {
    const Rect shown = BossOnScreen(boss);
    if (shown.Intersection(Screen::Bounds()) != shown) return "off the screen";
    for (const Ref<Node>& node : TopOfWindow()) {
        const Rect area = drive::VisibleArea(*node);
        if (shown.Intersection(area).Empty()) continue;
        return fmt::format("under {} ({}, {} to {}, {}) at {}, {} to {}, {}", node->Path(), area.min.x, area.min.y,
                           area.max.x, area.max.y, shown.min.x, shown.min.y, shown.max.x, shown.max.y);
    }
    return {};
}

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
        EXPECT_TRUE(HpBar()->GetNode()->ActiveInHierarchy());
        const float arrival = BattleRound::curRoundTime();
        EXPECT_GT(arrival - start, 1) << "an entrance that can be seen";
        while (BattleRound::curRoundTime() < arrival + kReadingSeconds) {
            const std::string hidden = WhatHidesIt(boss);
            ASSERT_EQ(hidden, "") << "at " << BattleRound::curRoundTime() - arrival << " s";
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

TEST_F(BossTest, ABossDrawnAtTheEdgeOfTheFieldComesInBetweenTheSideButtons) {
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
    EXPECT_FALSE(HpBar()->GetNode()->ActiveInHierarchy());
    EXPECT_LT(Body(*boss).color.a, 1);

    Hurt(boss, boss->hp);
    EXPECT_EQ(boss->hp, boss->maxHp);
    EXPECT_EQ(MonsterMgr::FindInAttackRangeMaxThreatMons(skill, 100), nullptr);
    MonsterList found;
    BattleHelper::FindMonsWithCircle(Vec2(boss->planePos), 3, {}, found, 3);
    EXPECT_TRUE(found.empty());

    driver.WaitUntil("the boss to come in", [&] { return !boss->isEntering; }, kLongestEntrance);
    EXPECT_EQ(Body(*boss).color.a, 1);
    EXPECT_EQ(MonsterMgr::FindInAttackRangeMaxThreatMons(skill, 100), boss);
    Hurt(boss, boss->hp);
    EXPECT_TRUE(boss->isDeath);
}

TEST_F(BossTest, ABossThatAppearsInTheFieldIsInTheFightAtOnce) {
    const auto boss = std::dynamic_pointer_cast<Boss>(Spawn(kBoss, {1, 4}));
    EXPECT_FALSE(boss->isEntering);
    EXPECT_EQ(boss->planePos.x, 1);
    EXPECT_TRUE(HpBar()->GetNode()->ActiveInHierarchy());
}

}  // namespace
}  // namespace wk
