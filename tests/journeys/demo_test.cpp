/*
 * Tests the gunship demo on two levels. The journeys enter it from the lobby through the driver
 * and act by screen gestures, by sending input messages directly, or by calling its managers; the
 * plain tests and DemoWorld build a few nodes by hand and check player components, springs,
 * camera, orbit, ray and blast checks and building damage with exact numbers. Much of the demo's
 * state is static and shared, so the journeys check that leaving the demo resets it, and DemoWorld
 * clears its colliders after each test. A last journey reaches the demo through a login instead.
 */
#include <gmock/gmock.h>

#include "battle/query/battle_helper.h"
#include "core/scene/camera_mgr.h"
#include "core/scene/logic_scene_manager.h"
#include "demo/battle_pvp_main.h"
#include "demo/bullet_mgr.h"
#include "demo/carrier_copter.h"
#include "demo/demo_world.h"
#include "demo/player_comp_camera.h"
#include "demo/pvp_player.h"
#include "demo/spring_comp.h"
#include "demo/ui_pvp_battle_main_view.h"
#include "demo/weapon_gatling.h"
#include "engine/base/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "standin/features/switches.h"
#include "standin/world.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum WindowModel;

constexpr char kAimingHint[] = "按住屏幕开火，拖动瞄准";

class DemoJourney : public LobbyTest {
protected:
    // Waits for the battle window first and then for the loading view to close, because the
    // loading view may still cover a window that is already open. Tests call this before they
    // touch the player, the gun or the window's parts.
    void Fly() {
        BattleHelper::EnterPvpTestScene(false);
        driver.WaitFor(UIPVPBattleMainKORBView);
        driver.WaitForClosed(UICommonLoadingView);
        driver.Advance(0.5f);
    }

    // This and the next accessor dereference without a check, so they need a running demo with a
    // current player and its weapon.
    static PVPPlayer& Player() { return *PVPPlayerMgr::CurPlayer(); }
    static WeaponGatling& Gun() { return *Player().Weapon(); }
    static PlayerInputData& Input() { return PVPPlayerMgr::InputData(); }
    /// A node of the battle window, shown or not.
    static Ref<Node> Part(std::string_view path) {
        return UIManager::GetWindow(UIPVPBattleMainKORBView)->GetNode()->Get(path);
    }

    // Returns a copy of the list. A building that falls is unregistered, and a loop that damages
    // buildings must not walk the registry while it changes.
    static std::vector<Ref<DamageableBuilding>> Buildings() {
        std::vector<Ref<DamageableBuilding>> all;
        for (const auto& [id, building] : BuildingMgr::GetAllBuildings()) all.push_back(building);
        return all;
    }

    /// Brings down every main target of the level shown, as the gun would.
    static void DestroyMainTargets() {
        for (const Ref<DamageableBuilding>& building : Buildings()) {
            // Ten times the full health fells a building in one hit, whatever it has lost before;
            // health stops at 0.
            if (building->IsMainTarget) building->OnTakeDamage({building->MaxHealth() * 10});
        }
    }

    static int BuildingRounds() {
        // Leaves out the player's own rounds and those already spent, so what remains is fire from
        // the buildings still in the air.
        return static_cast<int>(std::ranges::count_if(
            BulletMgr::Bullets(), [](const auto& bullet) { return !bullet->mData.isHero && !bullet->isRecyle; }));
    }
};

TEST_F(DemoJourney, TheDemoLoadsBehindTheCommonLoadingViewWhichFillsAndClosesOnceTheGunshipStands) {
    BattleHelper::EnterPvpTestScene(false);
    driver.WaitFor(UICommonLoadingView);
    EXPECT_FALSE(driver.IsOpen(UILoadingView)) << "the battle's loading view waits for a battle";
    driver.WaitFor(UIPVPBattleMainKORBView);
    driver.WaitForClosed(UICommonLoadingView, 1.5f);
}

TEST_F(DemoJourney, TheDemosSceneReplacesWhatTheLobbyLeftStanding) {
    Node::Create("LobbyLeftover");
    Fly();
    EXPECT_FALSE(Scene::Find("LobbyLeftover"));
    EXPECT_TRUE(Scene::Find("Levels_korb"));
}

TEST_F(DemoJourney, TheGunSpinsUpFiresWhileHeldAndOverheatsAndTheTurretsFireBackOnlyAfterItsFirstShot) {
    Fly();
    EXPECT_TRUE(driver.Shows("按住屏幕开火，拖动瞄准"));
    EXPECT_TRUE(Part("boxOverload")->ActiveInHierarchy());
    int rounds = 0;
    for (int frame = 0; frame < 60; ++frame) {
        driver.Advance(0.05f);
        // Adds up samples, so a round that flies through several frames is counted several times.
        // Only zero against more than zero means anything here. The 60 samples of 0.05 s cover 3
        // seconds.
        rounds += BuildingRounds();
    }
    EXPECT_FALSE(BattlePVPMain::FortressFight);
    EXPECT_EQ(rounds, 0) << "no building shoots before the player does";
    driver.Hold("imgTouch", 0.4f);
    EXPECT_EQ(Gun().Shots(), 0) << "the barrels wind up first";
    driver.Hold("imgTouch", 2);
    EXPECT_GT(Gun().Shots(), 10);
    EXPECT_TRUE(BattlePVPMain::FortressFight);
    for (int frame = 0; frame < 40; ++frame) {
        driver.Advance(0.05f);
        rounds += BuildingRounds();
    }
    EXPECT_GT(rounds, 0);
    // Every standing turret must have turned towards the camera rig. A dot product above 0.9
    // allows about 26 degrees between its barrel and the way to the rig.
    for (const Ref<DamageableBuilding>& building : Buildings()) {
        const Ref<FightBuildingTurret> turret = building->GetNode()->GetComponent<FightBuildingTurret>();
        if (!turret || building->CheckIsDestory()) continue;
        const Vec3 toCamera = CameraMgr::PVPCameraRig->Position() - turret->TurretNode->Position();
        EXPECT_GT(glm::dot(turret->TurretNode->Forward(), glm::normalize(toCamera)), 0.9f);
    }
    // Long enough without a pause to drive the gauge to its full mark and start the cooling.
    driver.Hold("imgTouch", 12);
    EXPECT_TRUE(Player().OverloadActive.Get());
    EXPECT_GE(Player().OverloadPercent.Get(), 1) << "the gauge shows full through the pause";
    EXPECT_TRUE(driver.Shows("枪管过热，冷却中！"));
    // The count is taken during the cooling and must not move through another half second of
    // holding.
    const int shots = Gun().Shots();
    driver.Hold("imgTouch", 0.5f);
    EXPECT_EQ(Gun().Shots(), shots) << "tries are ignored while the barrels cool";
    driver.Advance(4);
    EXPECT_FALSE(Player().OverloadActive.Get());
    EXPECT_LE(Player().OverloadPercent.Get(), 0);
    EXPECT_FALSE(driver.Shows("枪管过热，冷却中！"));
}

TEST_F(DemoJourney, TheGaugeFillsUnderSteadyFireWhateverThePhaseOfShotsAndSteps) {
    Fly();
    driver.Advance(0.5f);
    // This opening once left every step of the gauge just after a shot's window had closed.
    driver.Drag("imgTouch", {-60, 0});
    driver.Hold("imgTouch", 1);
    // Sent as a message with no release after it, so the trigger stays down through the whole 2.5
    // seconds below.
    Input().MsgTouchDown.Send();
    driver.Advance(2.5f);
    EXPECT_GT(Player().OverloadPercent.Get(), 0.2f);
    EXPECT_FLOAT_EQ(Part("boxOverload/imgOverloadPg")->Get<Image>()->FillAmount(), Player().OverloadPercent.Get());
}

TEST_F(DemoJourney, APressRightAfterAReleaseStillFires) {
    Fly();
    Input().MsgTouchDown.Send();
    driver.Advance(1);
    const int before = Gun().Shots();
    // Let go and press again within one frame.
    Input().MsgTouchUp.Send();
    // No frame runs between the two messages, so the gun has to take the new press although it has
    // not yet had a step to finish the release. More than five further shots show that the fire
    // went on and that no single leftover round was counted.
    Input().MsgTouchDown.Send();
    driver.Advance(1.5f);
    EXPECT_GT(Gun().Shots(), before + 5);
    Input().MsgTouchUp.Send();
}

TEST_F(DemoJourney, TheBarrelsSoundTheirSpinAndTheMuzzleStaysLitAHalfSecondAfterEachShot) {
    using enum WeaponGatling::BarrelSound;
    Fly();
    Input().MsgTouchDown.Send();
    // The times follow one press: at 0.2 s the barrels still wind up, at 0.8 s they fire, and 0.2
    // s after the release they run down with the muzzle still lit.
    driver.Advance(0.2f);
    EXPECT_EQ(Gun().CurBarrelSound(), SpinUp);
    EXPECT_FALSE(Gun().IsFlashLit());
    driver.Advance(0.6f);
    EXPECT_EQ(Gun().CurBarrelSound(), Fire);
    EXPECT_TRUE(Gun().IsFlashLit());
    Input().MsgTouchUp.Send();
    driver.Advance(0.2f);
    EXPECT_EQ(Gun().CurBarrelSound(), SpinDown);
    EXPECT_TRUE(Gun().IsFlashLit());
    // Now 0.6 s after the release, hence at least that long after the last shot, which is past the
    // half second of light.
    driver.Advance(0.4f);
    EXPECT_FALSE(Gun().IsFlashLit());
}

TEST_F(DemoJourney, AReleaseWhileWindingUpLeavesTheGunReadyAndTriesThatStopEndTheFire) {
    Fly();
    Input().MsgTouchDown.Send();
    driver.Advance(0.2f);
    Input().MsgTouchUp.Send();
    // The wind-up goes on after the release and ends in the charged state 0.9 s after the press,
    // without a shot. The next press can therefore fire within 0.05 s instead of winding up again.
    driver.Advance(0.7f);
    EXPECT_EQ(Gun().CurBarrelSound(), WeaponGatling::BarrelSound::Charged);
    EXPECT_EQ(Gun().Shots(), 0);
    Input().MsgTouchDown.Send();
    driver.Advance(0.05f);
    EXPECT_GE(Gun().Shots(), 1) << "the barrels were wound up already";
    // With the input switched off, its tries stop, and with them the fire, without the run-down sound.
    Player().InputComp()->SetEnabled(false);
    // A try to fire holds good for kUseValidSeconds. The extra 0.1 s puts the check clearly after
    // the last one has run out.
    driver.Advance(WeaponGatling::kUseValidSeconds + 0.1f);
    EXPECT_FALSE(Gun().InFire());
}

TEST_F(DemoJourney, TheOverloadBoxFollowsItsSwitchAndMakesWayForTheMissileSight) {
    Fly();
    // Asks for the state in the whole hierarchy, so a hidden parent counts as hidden too.
    const auto shown = [] { return Part("boxOverload")->ActiveInHierarchy(); };
    EXPECT_TRUE(Player().EnableOverLoad.Get());
    EXPECT_TRUE(shown());
    Player().EnableOverLoad.Set(false);
    EXPECT_FALSE(shown());
    Player().EnableOverLoad.Set(true);
    EXPECT_TRUE(shown());
    // The missile sight takes the place of both the gauge and the gun's cross-hair while the
    // button is down. The release brings them back without touching the EnableOverLoad switch.
    Input().MsgMissleDown.Send();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(Part("boxCrossHair/imgMissile")->ActiveInHierarchy());
    Input().MsgMissleUp.Send();
    EXPECT_TRUE(shown());
    EXPECT_TRUE(Part("boxCrossHair/imgWeapon")->ActiveInHierarchy());
    // A gun that is taken away ends its gauge and its timer.
    Gun().OnWeaponDestroy();
    EXPECT_FALSE(shown());
    // Read before the second destroy call, so the comparison covers both that repeated call and
    // any timer that would still change the gauge in the next half second.
    const float percent = Player().OverloadPercent.Get();
    Gun().OnWeaponDestroy();
    driver.Advance(0.5f);
    EXPECT_EQ(Player().OverloadPercent.Get(), percent);
}

TEST_F(DemoJourney, DragsTurnTheGunWithinItsLimitsAndTheViewRidesOnIt) {
    Fly();
    PlayerCompCamera& camera = *Player().Camera();
    // A drag on the missile button steers too, and takes the hint away.
    driver.Drag("btnMissle", {0, 300});
    driver.Advance(0.1f);
    EXPECT_FALSE(driver.Shows(kAimingHint));
    EXPECT_NE(camera.LookAngle(), Vec2(0));
    PointerEvent drag;
    // Two hundred drags of 900 a side go far beyond the range, so the angles must come to rest
    // exactly on their limits.
    for (int frame = 0; frame < 200; ++frame) {
        drag.delta = {900, -900};
        Input().MsgTouchDrag.Send(drag);
        driver.Advance(0.02f);
    }
    // LookLimits2 bounds the x angle and LookLimits the y angle, each holding its lower bound in x
    // and its upper in y. The vertical sense is reversed: a drag of -900 in y ends at the upper
    // limit.
    EXPECT_FLOAT_EQ(camera.LookAngle().x, camera.LookLimits2.y);
    EXPECT_FLOAT_EQ(camera.LookAngle().y, camera.LookLimits.y);
    for (int frame = 0; frame < 200; ++frame) {
        drag.delta = {-900, 900};
        Input().MsgTouchDrag.Send(drag);
        driver.Advance(0.02f);
    }
    EXPECT_FLOAT_EQ(camera.LookAngle().x, camera.LookLimits2.x);
    EXPECT_FLOAT_EQ(camera.LookAngle().y, camera.LookLimits.x);
    // Gives the camera rig a second to catch up with the gun's view node. After that it may be
    // 0.05 units and about 2.6 degrees off, no more.
    driver.Advance(1);
    const Ref<Node> view = Gun().ViewNode;
    EXPECT_LT(glm::distance(CameraMgr::PVPCameraRig->Position(), view->Position()), 0.05f);
    EXPECT_GT(glm::dot(CameraMgr::PVPCameraRig->Forward(), view->Forward()), 0.999f);
}

TEST_F(DemoJourney, ARoundHarmsItsTargetOnlyWhenItLandsAndAMissFliesItsWholeRange) {
    Fly();
    const Ref<DamageableBuilding> target = Buildings().front();
    const Aabb box = target->WorldBounds().front();
    const Vec3 from = CarrierMgr::CurCarrier()->CapNode->Position();
    const Vec3 at = (box.min + box.max) / 2.0f;
    // Distance over the speed of 100 given to the round below, so a target 80 units away is
    // reached after 0.8 s.
    const float flight = glm::distance(from, at) / 100;
    // The check at 0.1 s needs a round that is still on its way; a closer target would make that
    // check meaningless.
    ASSERT_GT(flight, 0.2f);
    const auto fire = [&](Vec3 direction) {
        BulletMgr::FireBullet({.isHero = true,
                               .damage = 100,
                               .flySpeed = 100,
                               .maxDistance = 300,
                               .startPos = from,
                               .ray = {from, direction}});
    };
    fire(glm::normalize(at - from));
    driver.Advance(0.1f);
    EXPECT_EQ(BulletMgr::Bullets().size(), 1);
    EXPECT_EQ(target->GetHealthPercent(), 1);
    // Together with the 0.1 s already flown this passes the moment of landing by 0.1 s.
    driver.Advance(flight);
    EXPECT_TRUE(BulletMgr::Bullets().empty());
    EXPECT_EQ(target->Health, target->MaxHealth() - 100);

    fire(kUp);
    // A range of 300 at speed 100 takes 3 s. The round is still there at 2.7 s and gone at 3.2 s.
    driver.Advance(3 - 0.3f);
    EXPECT_EQ(BulletMgr::Bullets().size(), 1);
    driver.Advance(0.5f);
    EXPECT_TRUE(BulletMgr::Bullets().empty());
    EXPECT_EQ(BulletMgr::PooledCount(), 1) << "one pooled round serves every shot in turn";
}

TEST_F(DemoJourney, ASalvoFansOutOnThirtyLegsBurstsOnItsTargetAndThenCoolsDown) {
    Fly();
    driver.Hold("btnMissle", 0.3f);
    driver.Advance(0.1f);
    EXPECT_EQ(BulletMgr::Missiles().size(), Player().MissileCount);
    EXPECT_GT(Player().MissileCoolRemainTime.Get(), 0);
    driver.Hold("btnMissle", 0.3f);
    // The count may have dropped because missiles have burst by now, hence at most and not exactly
    // one salvo.
    EXPECT_LE(BulletMgr::Missiles().size(), Player().MissileCount) << "a second salvo waits for the cool-down";
    // Lets the whole first salvo finish, so that the 13 missiles launched below are the only ones
    // in the list.
    driver.Advance(6);
    EXPECT_TRUE(BulletMgr::Missiles().empty());

    const Ref<DamageableBuilding> target = Buildings().front();
    const Aabb box = target->WorldBounds().front();
    const Vec3 from = CarrierMgr::CurCarrier()->MissleNode->Position();
    const Vec3 at = (box.min + box.max) / 2.0f;
    const float health = target->GetHealthPercent();  // The first salvo may have reached it.
    // Launched straight through the manager with known numbers, past the button and its cool-down,
    // so the geometry can be checked exactly.
    BulletMgr::LaunchMissile({.damage = 100,
                              .radius = 10,
                              .flySpeed = 100,
                              .maxDistance = 300,
                              .startPos = from,
                              .ray = {from, glm::normalize(at - from)},
                              .count = 13});
    ASSERT_EQ(BulletMgr::Missiles().size(), 13);
    ModelPhysicsCheckRes aim;
    // Finds the point the shot is aimed at along the same ray. With false the check takes walls as
    // well as buildings. The line to this point is the axis about which the curves fan out.
    ASSERT_TRUE(PhysicsHelper::PhysicsCheck({from, glm::normalize(at - from)}, aim, false));
    const Vec3 axis = glm::normalize(aim.point - from);
    for (int i = 0; i < 13; ++i) {
        const ModelFireMissile& missile = BulletMgr::Missiles()[i]->mData;
        // The lift is how far the curve's control point stands from the middle of the straight
        // way. It is 20 for the first twelve missiles and 40 for the last.
        const Vec3 lift = missile.controlPos - (from + missile.endPos) / 2.0f;
        EXPECT_NEAR(glm::length(lift), i < 12 ? 20 : 40, 1e-3f) << i;
        // End points are scattered relative to the first missile's, by up to 5 in x and not at all
        // in height.
        const Vec3 offset = missile.endPos - BulletMgr::Missiles()[0]->mData.endPos;
        EXPECT_LE(std::abs(offset.x), 5);
        EXPECT_EQ(offset.y, 0);
        const std::vector<Vec3> path = BulletMgr::MissilePath(missile);
        ASSERT_EQ(path.size(), 30);
        EXPECT_EQ(path.back(), missile.endPos);
        // A quadratic curve at its half has the weights 0.25, 0.5 and 0.25. The path leaves out
        // the start and ends on the last point, so index 14 is the 15th of 30 steps, exactly
        // halfway.
        EXPECT_NEAR(glm::distance(path[14], 0.25f * from + 0.5f * missile.controlPos + 0.25f * missile.endPos), 0,
                    1e-3f)
            << "the midpoint of the curve";
    }
    // About the way to the aim, neighbours' lifts stand a whole division of the turn apart: 360 / 13 = 27 degrees.
    const auto lift = [&](int i) {
        const ModelFireMissile& missile = BulletMgr::Missiles()[i]->mData;
        const Vec3 up = missile.controlPos - (from + missile.endPos) / 2.0f;
        // Takes away the part that runs along the axis, since each missile's own end point tilts
        // its lift a little. Only the direction around the axis is left to compare.
        return glm::normalize(up - axis * glm::dot(up, axis));
    };
    // Compares the eleven neighbouring pairs among the first twelve missiles. 360 / 13 is cut to
    // the whole number 27, and the clamp keeps a rounding error just above 1 from turning the arc
    // cosine into NaN.
    for (int i = 0; i + 1 < 12; ++i) {
        EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(lift(i), lift(i + 1)), -1.0f, 1.0f))), 27, 0.1f) << i;
    }
    // The flight time has to be copied out now, because the missile is gone from the list once it
    // has burst.
    const float flight = BulletMgr::Missiles()[0]->mData.flyTime;
    driver.Advance(flight / 2);
    EXPECT_EQ(target->GetHealthPercent(), health) << "nothing bursts before the end of the way";
    driver.Advance(flight / 2 + 0.5f);
    EXPECT_TRUE(BulletMgr::Missiles().empty());
    EXPECT_LT(target->GetHealthPercent(), health);

    // Without a missile node a salvo launches nothing, but the cool-down still runs; a release while it runs only
    // ends the aim.
    driver.Advance(Player().MissileCoolTime);
    CarrierMgr::CurCarrier()->MissleNode = {};
    Input().MsgMissleDown.Send();
    Input().MsgMissleUp.Send();
    EXPECT_TRUE(BulletMgr::Missiles().empty());
    // No time has passed since the release, so the cool-down must stand at its full length.
    EXPECT_FLOAT_EQ(Player().MissileCoolRemainTime.Get(), Player().MissileCoolTime);
    Input().MsgMissleDown.Send();
    EXPECT_TRUE(Player().InMissileAim.Get());
    Input().MsgMissleUp.Send();
    EXPECT_FALSE(Player().InMissileAim.Get());
    EXPECT_FLOAT_EQ(Player().MissileCoolRemainTime.Get(), Player().MissileCoolTime);
}

TEST_F(DemoJourney, HealthBarsStandOverTheirBuildingsHeadsWhereverTheHeadsAre) {
    Fly();
    // A bar can be hidden in two ways, by being inactive or by a scale of 0, so both are tested
    // before it counts as shown.
    const auto scaled = [] {
        int shown = 0;
        for (const Ref<Node>& bar : Part("boxEnemyHps")->Children())
            shown += bar->ActiveSelf() && bar->LocalScale().x > 0;
        return shown;
    };
    EXPECT_EQ(scaled(), 0) << "a building at full health has no bar";
    // A third of the health gives every building a bar and fells none, so the number of buildings
    // stays the same through the loop.
    for (const Ref<DamageableBuilding>& building : Buildings()) building->OnTakeDamage({building->MaxHealth() / 3});
    const Rect screen = Screen::Bounds();
    int beyondTheEdge = 0;
    // The gunship's orbit carries buildings out of the view and back; a bar follows its building's head out too.
    // The bars are placed before the eye moves in a frame, so they stand where the heads were seen at its start.
    for (int frame = 0; frame < 2400; ++frame) {
        // The heads are projected before the step and the bars read after it, which matches the
        // order in which a frame places them.
        std::vector<Vec2> heads;
        for (const Ref<DamageableBuilding>& building : Buildings()) {
            const Vec3 head =
                CameraMgr::PVPCamera->WorldToScreenPoint(building->GetNode()->Position() + building->HeadOffset);
            heads.emplace_back(head.x, head.y);
            beyondTheEdge += !screen.Contains(heads.back());
        }
        driver.Step();
        std::vector<Vec2> centres;
        for (const Ref<Node>& bar : Part("boxEnemyHps")->Children()) {
            if (bar->ActiveSelf() && bar->LocalScale().x > 0)
                centres.push_back(bar->Get<RectTransform>()->ScreenBounds().Center());
        }
        ASSERT_EQ(centres.size(), heads.size()) << "frame " << frame;
        // Bars carry no link to their building here, so each head only needs some bar's centre
        // within one pixel of it. The equal counts above rule out surplus bars.
        for (const Vec2& head : heads) {
            ASSERT_TRUE(std::ranges::any_of(centres, [&](Vec2 centre) { return glm::distance(centre, head) < 1; }))
                << "frame " << frame;
        }
    }
    // Without a head outside the screen the loop would not have tried the case it is for.
    EXPECT_GT(beyondTheEdge, 0);
}

TEST_F(DemoJourney, ALevelIsWonWhenItsFortificationsFallAndTheLastLeadsBackToTheLobby) {
    Fly();
    // Runs the same course on three levels; the first two end with the next-level button and the
    // third with the one that leads out.
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(BattlePVPMain::nowLevel, level);
        const int mains =
            static_cast<int>(std::ranges::count_if(Buildings(), [](const auto& b) { return b->IsMainTarget; }));
        // Counts the fallen main targets, so four of them read (0/4) now and (4/4) after the hits.
        EXPECT_TRUE(driver.Shows(fmt::format("(0/{})", mains)));
        if (level == 1) EXPECT_TRUE(driver.Shows(kAimingHint)) << "no drag yet";
        DestroyMainTargets();
        driver.Advance(0.1f);
        EXPECT_TRUE(driver.Shows(fmt::format("({0}/{0})", mains)));
        // The win slows the game to a fifth of its speed until the result is shown or the demo is
        // left; the checks after the last level expect 1 again.
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
        driver.WaitForText("任务完成", 5);
        EXPECT_FALSE(driver.Shows(kAimingHint)) << "the aiming hint under the box of level " << level;
        driver.Advance(1.5f);
        // The two sides must differ: on levels 1 and 2 the button is shown and level == 3 is
        // false, on level 3 it is hidden and the comparison is true.
        EXPECT_NE(Part("boxSuccess/btnNextLevel")->ActiveInHierarchy(), level == 3);
        driver.Tap(level < 3 ? "btnNextLevel" : "btnContinue");
        driver.Advance(0.5f);
    }
    driver.WaitUntil("the lobby", [] { return LogicSceneManager::Instance().CurIsLobbyScene(); });
    EXPECT_FALSE(BattlePVPMain::isInit);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_TRUE(BulletMgr::Bullets().empty());
    // Leaving the demo empties the pool of spent rounds too, not just the list of flying ones.
    EXPECT_EQ(BulletMgr::PooledCount(), 0);
}

TEST_F(DemoJourney, TheDemoOutlivesNoneOfItsTimersAndASecondRunStartsAfresh) {
    Fly();
    Input().MsgTouchDown.Send();
    driver.Advance(1.5f);
    DestroyMainTargets();
    driver.Advance(0.5f);
    // Leaves in the middle of things, with the trigger still down and the win just begun, so
    // pending timers would have something to spoil.
    LogicSceneManager::Instance().ChangeScene(SceneType::Lobby);
    // Enough time for a leftover timer to reopen the window or change the time scale in the lobby.
    driver.Advance(5);
    EXPECT_FALSE(driver.IsOpen(UIPVPBattleMainKORBView));
    EXPECT_EQ(Time::TimeScale(), 1);
    Fly();
    // These values must come from a fresh start, not from the run that was broken off with shots
    // fired and its targets down.
    EXPECT_EQ(BattlePVPMain::nowLevel, 1);
    EXPECT_FALSE(BattlePVPMain::FortressFight);
    EXPECT_EQ(Gun().Shots(), 0);
    EXPECT_EQ(Player().OverloadPercent.Get(), 0);
}

TEST(DemoPlayer, ComponentsRegisterOnceByTypeAndADisabledOneMissesOnlyItsFrames) {
    /// Counts the steps it is given.
    struct Probe : PlayerCompBase {
        // Both probes claim the same type, which is how the test sees that the first one
        // registered keeps the place.
        void OnPlayerCreate() override { RegisterSelf(EPlayerCompType::Input); }
        void OnPlayerStart() override { ++starts; }
        void OnPlayerUpdate() override { ++updates; }
        void OnPlayerDestory() override { ++destroys; }
        int starts = 0, updates = 0, destroys = 0;
    };
    const Ref<Node> root = Node::Create("player");
    const auto player = root->AddComponent<PVPPlayer>();
    const auto first = root->AddComponent<Probe>();
    // Sits on a child node, so the player has to gather components from below itself as well.
    const auto second = Node::Create("arm", root)->AddComponent<Probe>();
    player->CallOnCreate();
    EXPECT_EQ(player->GetComp<Probe>(EPlayerCompType::Input), first.Get());
    // The slot is filled, but by a Probe. The lookup gives null rather than a pointer of the wrong
    // class.
    EXPECT_EQ(player->GetComp<PlayerCompInput>(EPlayerCompType::Input), nullptr) << "not of the class asked for";
    EXPECT_EQ(player->Camera(), nullptr);
    second->SetEnabled(false);
    player->CallOnStart();
    player->CallUpdate();
    player->CallDestory();
    // Pairs each probe with its expected updates. The disabled one gets 0 but is still started and
    // destroyed once, so set-up and clean-up stay balanced.
    for (const auto& [probe, updates] : {std::pair{first, 1}, {second, 0}}) {
        EXPECT_EQ(probe->starts, 1);
        EXPECT_EQ(probe->updates, updates);
        EXPECT_EQ(probe->destroys, 1);
    }
    root->DestroyNow();
}

TEST(DemoSpring, APushMovesTheStateAtOnceAndTheNextStepPullsAndDampsIt) {
    const Ref<Node> root = Node::Create("ship");
    const Ref<Node> sway = Node::Create("sway", root);
    const auto spring = root->AttachComponent<SpringComp>();
    spring->SpringNode = sway;
    // The noise would add its own movement and make the exact values below impossible.
    spring->NoiseData.Enabled = false;
    root->Awaken();
    spring->AddSpringForceBase({.PosForce = {0, 1, 0}});
    EXPECT_EQ(spring->PositionSpring()->Velocity(), Vec3(0, 1, 0));
    EXPECT_EQ(spring->PositionSpring()->Position(), Vec3(0, 1, 0));
    // The expected values agree with this reckoning: position 1 + 1 = 2, velocity (1 - 0.1 * 2) *
    // (1 - 0.25) = 0.6, position 2 + 0.6 = 2.6. The pull of 0.1 and damping of 0.25 are the ones
    // printed further down.
    spring->FixedStep();
    EXPECT_NEAR(spring->PositionSpring()->Velocity().y, 0.6f, 1e-5f);
    EXPECT_NEAR(spring->PositionSpring()->Position().y, 2.6f, 1e-5f);
    spring->AddSpringForceBase({.Enabled = false, .PosForce = {0, 5, 0}});
    EXPECT_NEAR(spring->PositionSpring()->Position().y, 2.6f, 1e-5f) << "a switched-off push does nothing";
    spring->ResetSprings();
    EXPECT_EQ(spring->PositionSpring()->Position(), Vec3(0));
    EXPECT_EQ(Spring::Data().ToString(), "Stiffness: (0.1, 0.1, 0.1) | Damping: (0.25, 0.25, 0.25)");
    // The noise stays in about [0, 1] and repeats.
    for (float x = -3; x < 3; x += 0.37f) {
        const float value = PerlinNoise(x, x * 1.7f + 0.3f);
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 1);
        EXPECT_EQ(value, PerlinNoise(x, x * 1.7f + 0.3f));
    }
    root->DestroyNow();
}

TEST(DemoCamera, SmoothingSkipsTheOldestInputAndAnglesWrapBeforeTheyAreClamped) {
    PlayerCompCamera camera;
    // The only input held is also the oldest, so nothing is left to average and the result is
    // zero. With the second input the 10 is skipped and 20 comes through alone.
    EXPECT_EQ(camera.SmoothInput({10, 0}, 1.0f / 60), Vec2(0));
    EXPECT_EQ(camera.SmoothInput({20, 0}, 1.0f / 60), Vec2(20, 0));
    // Weights 1 and 0.4 at 60 frames a second.
    EXPECT_NEAR(camera.SmoothInput({30, 0}, 1.0f / 60).x, (30 + 0.4f * 20) / 1.4f, 1e-4f);
    // A frame that took no time gets its input back unsmoothed.
    EXPECT_EQ(camera.SmoothInput({7, 7}, 0), Vec2(7, 7));
    // 370 is brought round by a full turn to 10. -200 is short of a full turn, so it stays and is
    // clamped to -60; brought round to 160 it would have given 90 instead.
    EXPECT_EQ(PlayerCompCamera::ClampAngle(370, {-60, 90}), 10);
    EXPECT_EQ(PlayerCompCamera::ClampAngle(-200, {-60, 90}), -60);
    EXPECT_EQ(PlayerCompCamera::ClampAngle(95, {-60, 90}), 90);
}

TEST(DemoOrbit, TheGunshipCirclesFacingTheCentreAndCrossesAWholeTurnWithoutAJump) {
    const Ref<Node> root = Node::Create("Levels_korb");
    const Ref<Node> info = Node::Create("CarrierInfoNode", Node::Create("Level1", root));
    const auto orbit = info->AddComponent<CarrierInfoNode>();
    orbit->FollowNode = info;
    orbit->RotateRadius = 30;
    orbit->RotateHeight = 10;
    // The levels must be indexed before one can be chosen, and the orbit's node must stand under
    // its level by then.
    BattlePVPMain::IndexLevels(root);
    BattlePVPMain::ChangeLevel(1);
    const Ref<Node> ship = Node::Create("ship");
    const auto carrier = ship->AddComponent<CarrierCopter>();
    carrier->OnCarrierCreate();
    carrier->OnCarrierStart();
    Time::SetTimeScale(1);
    // In frames short enough for the clock to take whole.
    const auto step = [&](float seconds) {
        // A step of 0.12 s runs as 0.05, 0.05 and 0.02. A step of 0 still makes one update, which
        // adds no time. The break keeps a tiny remainder from adding another update.
        for (float left = seconds; left >= 0; left -= 0.05f) {
            Time::Advance(std::min(left, 0.05f));
            carrier->OnCarrierUpdate();
            if (left <= 0.05f) break;
        }
    };
    step(0);
    // The circle starts on the z axis: radius 30 in z and height 10 in y, around the centre.
    EXPECT_NEAR(glm::distance(ship->Position(), Vec3(0, 10, 30)), 0, 1e-4f);
    // 1.5708 s is a quarter turn, a quarter of 2 pi, so the ship goes one radian a second and
    // comes to the x axis.
    step(1.5708f);
    step(0);
    EXPECT_NEAR(glm::distance(ship->Position(), Vec3(30, 10, 0)), 0, 1e-3f);
    EXPECT_GT(glm::dot(ship->Forward(), Vec3(-1, 0, 0)), 0.9999f);
    carrier->MoveEnable = false;
    step(1);
    EXPECT_NEAR(glm::distance(ship->Position(), Vec3(30, 10, 0)), 0, 1e-3f) << "it holds still when it may not move";
    carrier->MoveEnable = true;
    constexpr float kFrame = 0.1f;
    Vec3 last = ship->Position();
    int wraps = 0;
    // Two wraps take about 12.6 s, some 126 frames of 0.1 s, counted from a start part of the way
    // round. The limit of 2000 only stops a ship that never comes round.
    for (int frame = 0; frame < 2000 && wraps < 2; ++frame) {
        const float before = carrier->MoveAngle();
        step(kFrame);
        // The angle grows while the ship flies, so a smaller value than before means it has passed
        // a whole turn.
        if (carrier->MoveAngle() < before) ++wraps;
        // At one radian a second a frame covers 30 * 0.1 = 3 units of arc. One percent is left for
        // rounding, and a jump at the wrap would go well beyond it.
        ASSERT_LE(glm::distance(ship->Position(), last), 30 * kFrame * 1.01f) << "frame " << frame;
        last = ship->Position();
    }
    EXPECT_EQ(wraps, 2);
    carrier->OnCarrierDestroy();
    EXPECT_EQ(carrier->RotorSoundId(), -1);
    root->DestroyNow();
    ship->DestroyNow();
}

/// Buildings and a wall of box colliders, on the x axis of the world.
class DemoWorld : public testing::Test {
protected:
    // The collider list is static and would carry over into the next test, so it is emptied before
    // the nodes it was built from are destroyed.
    void TearDown() override {
        PhysicsHelper::ClearPhysicsCollider();
        for (const Ref<Node>& node : nodes_) node->DestroyNow();
    }

    /// A building of 100 health with a collider at each of these offsets.
    Ref<DamageableBuilding> Building(Vec3 at, std::vector<Vec3> boxes) {
        const Ref<Node> node = Spawn(at);
        const auto building = node->AddComponent<DamageableBuilding>();
        building->RefreshHealth(100);
        for (const Vec3& offset : boxes) {
            const Ref<Node> box = Node::Create("box", node);
            box->SetLocalPosition(offset);
            box->AddComponent<BoxCollider>();
            box->AddComponent<BuildingCollider>();
        }
        return building;
    }
    // Has no BuildingCollider, so a ray that hits it reports a target but no building.
    Ref<BoxCollider> Wall(Vec3 at) { return Spawn(at)->AddComponent<BoxCollider>(); }

    // Remembers every node it makes, so that TearDown can destroy it; tests need no clean-up of
    // their own for these.
    Ref<Node> Spawn(Vec3 at) {
        nodes_.push_back(Node::Create("thing"));
        nodes_.back()->SetPosition(at);
        return nodes_.back();
    }

    static constexpr Ray kAlongX{{0, 0, 0}, {1, 0, 0}};
    std::vector<Ref<Node>> nodes_;
};

TEST_F(DemoWorld, BuildingsAreHitInTheirOrderThroughWallsAndAFallenOneLetsTheRayPass) {
    const auto far = Building({20, 0, 0}, {{0, 0, 0}});
    const auto near = Building({10, 0, 0}, {{0, 0, 0}});
    const auto wall = Wall({5, 0, 0});
    // Called once everything stands, since the checks work on the colliders gathered by this call.
    PhysicsHelper::RefreshPhysicsCollider();
    ModelPhysicsCheckRes hit;
    ASSERT_TRUE(PhysicsHelper::PhysicsCheck(kAlongX, hit, true));
    EXPECT_EQ(hit.hitBuilding, far) << "the first listed, not the nearest, and through the wall";
    // The box is one unit wide around x = 20, so the ray enters it at 19.5.
    EXPECT_NEAR(hit.point.x, 19.5f, 1e-4f);

    far->OnTakeDamage({100});
    // Cleared before each check, so no building or point from an earlier hit can pass for a new
    // one.
    hit = {};
    ASSERT_TRUE(PhysicsHelper::PhysicsCheck(kAlongX, hit, true));
    EXPECT_EQ(hit.hitBuilding, near);
    near->OnTakeDamage({100});
    hit = {};
    EXPECT_FALSE(PhysicsHelper::PhysicsCheck(kAlongX, hit, true));
    // The same ray with false instead of true now stops at the wall, which true had left out.
    ASSERT_TRUE(PhysicsHelper::PhysicsCheck(kAlongX, hit, false));
    EXPECT_EQ(hit.hitBuilding, nullptr);
    EXPECT_EQ(hit.target, wall);
}

TEST_F(DemoWorld, ABlastListsABuildingOnceForEachColliderItTouches) {
    const auto twoBoxes = Building({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}});
    const auto away = Building({30, 0, 0}, {{0, 0, 0}});
    PhysicsHelper::RefreshPhysicsCollider();
    std::vector<Ref<DamageableBuilding>> touched;
    // The sphere reaches from x = 3 down to 0.4. The boxes span -0.5 to 0.5 and 0.5 to 1.5, so it
    // touches both, and the building is listed twice.
    EXPECT_TRUE(PhysicsHelper::SphereCheck({3, 0, 0}, 2.6f, &touched));
    EXPECT_EQ(touched, (std::vector{twoBoxes, twoBoxes}));
    // The box's face is at z = 0.5, so the gap is 10.4 - 0.5 = 9.9 and the sphere just touches. In
    // the next line the gap is 10.1 against a radius of 10. The list is optional.
    EXPECT_TRUE(PhysicsHelper::SphereCheck({30, 0, 10.4f}, 9.9f, nullptr));
    EXPECT_FALSE(PhysicsHelper::SphereCheck({30, 0, 10.6f}, 10, nullptr));
    away->GetNode()->SetActive(false);
    EXPECT_FALSE(PhysicsHelper::SphereCheck({30, 0, 0}, 1, nullptr)) << "a level not shown is out of reach";
}

TEST_F(DemoWorld, DamageShowsTheStageOfTheHealthLeftAndAFallUnregistersOnce) {
    const auto building = Building({0, 0, 0}, {});
    const Ref<Node> node = building->GetNode();
    const Ref<Node> intact = Node::Create("Intact", node), damaged = Node::Create("Damaged", node),
                    ruin = Node::Create("Ruin", node);
    building->AllBuildParts = {intact, damaged, ruin};
    // Each stage pairs a share of health with the parts to show. The expected results fit a search
    // that keeps the last entry whose share is not below the health left: 0.6 finds only 1, while
    // 0.5 finds 1 and then 0.5.
    building->BuildingLeves = {{1, {intact}}, {0.5f, {intact, damaged}}, {0, {ruin}}};
    int refreshes = 0, unregistered = 0;
    const Event<>::Handler counter{[&refreshes] { ++refreshes; }};
    EventDispatcher::Add(kDamageableBuildingRefresh, counter);
    const decltype(BuildingMgr::MsgBuildUnRegister)::Listener onUnregister{[&unregistered] { ++unregistered; }};
    BuildingMgr::MsgBuildUnRegister.AddListener(onUnregister);
    const auto shows = [&] { return std::tuple(intact->ActiveSelf(), damaged->ActiveSelf(), ruin->ActiveSelf()); };

    // Damage of zero or less changes nothing, so a negative value cannot heal.
    building->OnTakeDamage({0});
    building->OnTakeDamage({-5});
    EXPECT_EQ(building->Health, 100);
    building->OnTakeDamage({40});
    EXPECT_EQ(shows(), std::tuple(true, false, false));
    building->OnTakeDamage({10});
    EXPECT_EQ(shows(), std::tuple(true, true, false));
    EXPECT_TRUE(building->HasRegister);
    // Far more than the 50 left, yet health ends at exactly 0 and the building leaves the
    // registry.
    building->OnTakeDamage({500});
    EXPECT_EQ(building->Health, 0);
    EXPECT_TRUE(building->CheckIsDestory());
    EXPECT_EQ(shows(), std::tuple(false, false, true));
    EXPECT_FALSE(building->HasRegister);
    // A fallen building takes no more hits, so neither counter moves again.
    building->OnTakeDamage({10});
    EXPECT_EQ(unregistered, 1);
    // Three hits took health and only one refresh was sent, so listeners cannot count on the event
    // for each hit.
    EXPECT_EQ(refreshes, 1);

    // Listed lowest first, the full stage is found at every health.
    building->BuildingLeves = {{0, {ruin}}, {0.5f, {intact, damaged}}, {1, {intact}}};
    building->RefreshHealth(100);
    EXPECT_EQ(building->GetHealthPercent(), 1);
    // A share of 0.2 is left. Both 0.5 and 1 are not below it, and 1 now comes last, so the intact
    // part is shown.
    building->OnTakeDamage({80});
    EXPECT_EQ(shows(), std::tuple(true, false, false));
    // Shown again, it registers under a new id.
    const int id = building->BuildingID;
    // Hiding and showing the node goes through the registry again, so an id kept from before no
    // longer names this building.
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_GT(building->BuildingID, id);
    // Both callbacks hold references to local counters, so they must be taken off before the test
    // returns.
    EventDispatcher::Remove(kDamageableBuildingRefresh, counter);
    BuildingMgr::MsgBuildUnRegister.RemoveListener(onUnregister);
}

/// A new account whose login leads through the demo first.
class DemoRoadJourney : public ClientTest {};

TEST_F(DemoRoadJourney, ANewPlayerBackFromTheDemoGoesStraightIntoTheFirstBattle) {
    // Set before the login, which is where the server's answer decides that the demo comes first.
    Server().Edit([](standin::World& world) { world.Shared<standin::DemoRoad>().open = true; });
    driver.Login();
    driver.WaitFor(UIPVPBattleMainKORBView);
    // The demo's own story is told over it, and recorded.
    driver.WaitFor(StoryPlayView);
    // Taps until the story closes, with a limit of 20 so that a story that never ends cannot hang
    // the test.
    for (int tap = 0; tap < 20 && driver.IsOpen(StoryPlayView); ++tap) {
        driver.Tap("StoryPlayView/btnNext");
        driver.Advance(0.3f);
    }
    // Goes back to the lobby without winning; the new player must then be led on into a battle
    // without a further tap.
    LogicSceneManager::Instance().ChangeScene(SceneType::Lobby);
    driver.WaitUntil("the first battle", [] { return LogicSceneManager::Instance().CurIsBattleScene(); });
}

}  // namespace
}  // namespace wk
