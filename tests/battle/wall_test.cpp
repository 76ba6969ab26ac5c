/*
 * Fires hits at the wall as events and checks what they cost it and what its label says. A hit
 * passes through immunity charges, reductions and the shield before it reaches the hp, and the
 * label catches up at the next map update. Wall, map and battle mode are shared state that the
 * tests set directly, so those that change the mode put it back.
 */
#include "battle/actors/wall_hud.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_renderer.h"
#include "tests/battle/actor_fixture.h"

namespace wk {
namespace {

class WallTest : public ActorTest {
protected:
    // Takes the damage as a positive number and sends it as a negative change. Without a monster
    // the event carries a null pointer, and without a side the hit counts for the player's own.
    static void Strike(int damage, const MonsterPtr& mons = {}, const std::string& side = ports::Uid()) {
        EventDispatcher::Fire(kOnWallBeHit, -damage, mons.get(), WallHitType::MonsHit, side);
    }

    // The update must come first, since hits since the last one are gathered into the text there.
    static std::string Label() {
        Map().Update();
        return Map().hud->changeText->text;
    }
};

TEST_F(WallTest, ChargesAndReductionsComeBeforeItsHp) {
    const MonsterPtr mons = Make();
    Wall().immuneReflectList = {0.5f};
    Wall().wallHPReducePercent = -0.5f;
    BattleWallDataMgr::mergeData->wallHPReduce = -10;
    // The one charge cancels this whole hit and returns half of the attack value to the monster.
    Strike(100, mons);
    EXPECT_EQ(mons->hp, 1000 - Record().GetTotalAttackVal(0, SkillID::None) / 2);
    // The charge is spent, so the reductions apply: 10 is halved to 5, and the flat 10 leaves
    // nothing to lose.
    Strike(10, mons);
    EXPECT_EQ(Label(), "抵抗");
    Strike(100, mons);
    Strike(100, mons);
    // The half comes off before the flat 10: 100 - 50 - 10 = 40 a hit, and the label sums both
    // hits. The other order would give 45 a hit, 90 together.
    EXPECT_EQ(Label(), "-80");
    EXPECT_EQ(WallLoss(), 80);
}

TEST_F(WallTest, ItsChangeGrowsInwardsFromNearASideSoThatTheEdgeDoesNotCutIt) {
    const TextRenderer& label = *Map().hud->changeText;
    // Strikes by the difference, so the wall ends at exactly the given hp. Label() is called for
    // its update.
    const auto strikeTo = [&](int hp) {
        Strike(Wall().wallHp - hp);
        Label();
        return label.style.align;
    };
    Wall().wallHp = Wall().maxWallHp;
    EXPECT_EQ(strikeTo(Wall().maxWallHp * 9 / 10), TextAlign::Right);
    EXPECT_EQ(strikeTo(Wall().maxWallHp / 2), TextAlign::Center);
    EXPECT_EQ(strikeTo(1), TextAlign::Left);
    EXPECT_LT(label.GetNode()->LocalPosition().x, 0);
}

TEST_F(WallTest, ARangeMarkerIsRedrawnAroundTheHeroForEachSkill) {
    const Vec3 hero = PlayerMgr::mainPlayer->planePos;
    for (const float range : {4.f, 9.f}) {
        Map().ShowCastSkillRangeCircle(true, range);
        Map().ShowCastSkillRangeRect(true, range);
        const auto& arc = Map().castSkillRangeCircle->Get<LineRenderer>()->positions;
        // The arc starts on the right and ends on the left, level with the hero, so its ends are a
        // diameter apart: 8 for range 4, then 18 for range 9.
        EXPECT_NEAR(arc.front().x - arc.back().x, 2 * range, 1e-3);
        EXPECT_NEAR(arc.back().y, hero.y, 1e-3);
        EXPECT_FLOAT_EQ(Map().castSkillRangeRect->Get<LineRenderer>()->positions.at(1).y, hero.y + range);
    }
}

TEST_F(WallTest, TheBackpackShieldTakesHitsFirst) {
    BattleMain::curBattleMode = BattleMode::Bag;
    Wall().maxWallShield = 130;
    // The maximum caps the 500 at 130. The first hit leaves 30 of it; the second uses up those 30
    // and takes 70 from the hp, and its label shows the hp part alone.
    Map().AddSheild(500);
    Strike(100);
    EXPECT_EQ(Label(), "-100");
    Strike(100);
    EXPECT_EQ(Label(), "-70");
    EXPECT_EQ(WallLoss(), 70);
    BattleMain::curBattleMode = BattleMode::Normal;
}

TEST_F(WallTest, WithTwoMapsItTakesOnlyItsOwnSidesHits) {
    for (const BattleMode mode : {BattleMode::Arena, BattleMode::ArenaNew}) {
        BattleMain::curBattleMode = mode;
        Strike(100, {}, "opponent");
        Strike(1);
    }
    BattleMain::curBattleMode = BattleMode::Normal;
    // In each mode the opponent's 100 is ignored and the own side's 1 counts, which makes 2 over
    // both modes.
    EXPECT_EQ(WallLoss(), 2);
}

TEST_F(WallTest, EverySecondKillHealsIt) {
    Wall().wallRecoverHpKillMonsList = {{2, Wall().maxWallHp}};
    Strike(Wall().maxWallHp - 1);
    for (int kill = 0; kill < 2; ++kill) {
        const MonsterPtr mons = Make();
        // Checked before each kill, so the second round also proves that one kill doesn't heal
        // yet.
        EXPECT_EQ(WallLoss(), Wall().maxWallHp - 1);
        Hurt(mons, mons->hp);
    }
    driver.Step();
    EXPECT_EQ(WallLoss(), 0);
}

TEST_F(WallTest, ARevivalWorksOnceAndShieldsItForAWhile) {
    Record().battleSpecialCondition.RevivalAbility = {1, 1, 0.5f, 0.2f, 1};
    // The blow that would end the wall brings it back at half its hp, and the 100 that follow at
    // once are shielded. After 1.2 seconds the shield is over and the revival used, so the next
    // such blow ends at 0.
    Strike(Wall().maxWallHp);
    Strike(100);
    EXPECT_EQ(Wall().wallHp, Wall().maxWallHp / 2);
    driver.Advance(1.2f);
    Strike(Wall().maxWallHp);
    EXPECT_EQ(Wall().wallHp, 0);
}

}  // namespace
}  // namespace wk
