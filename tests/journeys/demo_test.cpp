#include <gmock/gmock.h>

#include "battle/query/battle_helper.h"
#include "core/scene/logic_scene_manager.h"
#include "demo/battle_pvp_main.h"
#include "demo/demo_world.h"
#include "engine/base/time.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/node.h"
#include "standin/features/switches.h"
#include "standin/world.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum WindowModel;

class DemoJourney : public LobbyTest {
protected:
    void Fly() {
        BattleHelper::EnterPvpTestScene(false);
        driver.WaitFor(UIPVPBattleMainKORBView);
        driver.Advance(0.5f);
    }

    /// Brings down every main target of the level shown, as the gun would.
    static void DestroyMainTargets() {
        for (const Ref<DamageableBuilding>& building : BuildingMgr::GetAllBuildings()) {
            if (building->IsMainTarget()) building->OnTakeDamage(DamageableBuilding::kMaxHp * 10);
        }
    }
};

TEST_F(DemoJourney, TheGunSpinsUpFiresWhileHeldAndOverheats) {
    Fly();
    EXPECT_TRUE(driver.Shows("按住屏幕开火，拖动瞄准"));
    driver.Hold("imgTouch", 0.4f);
    EXPECT_EQ(BattlePVPMain::CurPlayer()->Weapon().Shots(), 0);
    EXPECT_FALSE(driver.Shows("按住屏幕开火，拖动瞄准"));
    driver.Hold("imgTouch", 2);
    const int shots = BattlePVPMain::CurPlayer()->Weapon().Shots();
    EXPECT_GT(shots, 10);
    EXPECT_TRUE(BattlePVPMain::FortressFight);
    // Once fired on, the turrets turn on the gunship.
    for (const Ref<DamageableBuilding>& building : BuildingMgr::GetAllBuildings()) {
        if (!building->GetNode()->Name().starts_with("Turret") || building->IsDead()) continue;
        const Ref<Node> turret = building->GetNode()->Get("Intact/TurretNode");
        const Vec3 toShip = BattlePVPMain::CurCarrier()->Seat()->Position() - turret->Position();
        EXPECT_GT(glm::dot(turret->Forward(), glm::normalize(toShip)), 0.9f);
    }
    driver.Hold("imgTouch", 12);
    EXPECT_TRUE(BattlePVPMain::CurPlayer()->Weapon().OverloadActive());
    EXPECT_TRUE(driver.Shows("枪管过热，冷却中！"));
}

TEST_F(DemoJourney, APressRightAfterAReleaseStillFires) {
    Fly();
    PlayerInputData& input = BattlePVPMain::InputData();
    input.MsgTouchDown();
    driver.Advance(1);
    const int before = BattlePVPMain::CurPlayer()->Weapon().Shots();
    // Let go and press again within one frame.
    input.MsgTouchUp();
    input.MsgTouchDown();
    driver.Advance(1.5f);
    EXPECT_GT(BattlePVPMain::CurPlayer()->Weapon().Shots(), before + 5);
    input.MsgTouchUp();
}

TEST_F(DemoJourney, TheBarrelsSoundTheirSpinAndTheMuzzleStaysLitAHalfSecondAfterEachShot) {
    using enum WeaponGatling::BarrelSound;
    Fly();
    const WeaponGatling& gun = BattlePVPMain::CurPlayer()->Weapon();
    PlayerInputData& input = BattlePVPMain::InputData();
    input.MsgTouchDown();
    driver.Advance(0.2f);
    EXPECT_EQ(gun.CurBarrelSound(), SpinUp);
    EXPECT_FALSE(gun.IsFlashLit());
    driver.Advance(0.6f);
    EXPECT_EQ(gun.CurBarrelSound(), Fire);
    EXPECT_TRUE(gun.IsFlashLit());
    input.MsgTouchUp();
    driver.Advance(0.2f);
    EXPECT_EQ(gun.CurBarrelSound(), SpinDown);
    EXPECT_TRUE(gun.IsFlashLit());
    driver.Advance(0.4f);
    EXPECT_FALSE(gun.IsFlashLit());
}

TEST_F(DemoJourney, AReleaseWhileWindingUpLeavesTheGunReadyAndTriesThatStopEndTheFire) {
    Fly();
    const WeaponGatling& gun = BattlePVPMain::CurPlayer()->Weapon();
    PlayerInputData& input = BattlePVPMain::InputData();
    input.MsgTouchDown();
    driver.Advance(0.2f);
    input.MsgTouchUp();
    driver.Advance(0.7f);
    EXPECT_EQ(gun.CurBarrelSound(), WeaponGatling::BarrelSound::Charged);
    EXPECT_EQ(gun.Shots(), 0);
    input.MsgTouchDown();
    driver.Advance(0.05f);
    EXPECT_GE(gun.Shots(), 1) << "the barrels were wound up already";
    // Aiming a missile stops the gun's tries, and with them the fire.
    input.MsgMissleDown();
    driver.Advance(WeaponGatling::kUseValidSeconds + 0.1f);
    EXPECT_FALSE(gun.InFire());
}

TEST_F(DemoJourney, ARoundHarmsItsTargetOnlyWhenItLandsAndAMissFliesItsWholeRange) {
    Fly();
    const Ref<DamageableBuilding> target = BuildingMgr::GetAllBuildings().front();
    const Aabb box = target->WorldBounds().front();
    const Vec3 from = BattlePVPMain::CurCarrier()->Seat()->Position();
    const Vec3 at = (box.min + box.max) / 2.0f;
    const float flight = glm::distance(from, at) / WeaponGatling::bulletSpeed;
    ASSERT_GT(flight, 0.2f);
    BulletMgr::FireBullet(from, {from, glm::normalize(at - from)}, WeaponGatling::damage, WeaponGatling::bulletSpeed);
    driver.Advance(0.1f);
    EXPECT_EQ(BulletMgr::BulletsInFlight(), 1);
    EXPECT_EQ(target->GetHealthPercent(), 1);
    driver.Advance(flight);
    EXPECT_EQ(BulletMgr::BulletsInFlight(), 0);
    EXPECT_LT(target->GetHealthPercent(), 1);

    const float range = BulletMgr::bulletMaxDistance / WeaponGatling::bulletSpeed;
    BulletMgr::FireBullet(from, {from, kUp}, WeaponGatling::damage, WeaponGatling::bulletSpeed);
    driver.Advance(range - 0.3f);
    EXPECT_EQ(BulletMgr::BulletsInFlight(), 1);
    driver.Advance(0.5f);
    EXPECT_EQ(BulletMgr::BulletsInFlight(), 0);
}

TEST_F(DemoJourney, ALevelIsWonWhenItsFortificationsFallAndTheLastLeadsBackToTheLobby) {
    Fly();
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(BattlePVPMain::nowLevel, level);
        DestroyMainTargets();
        driver.Advance(0.1f);
        EXPECT_TRUE(driver.Shows("任务完成") || Time::TimeScale() < 1);
        driver.WaitForText("任务完成", 5);
        driver.Advance(1);
        driver.Tap(level < 3 ? "btnNextLevel" : "btnContinue");
        driver.Advance(0.5f);
    }
    driver.WaitUntil("the lobby", [] { return LogicSceneManager::Instance().CurIsLobbyScene(); });
    EXPECT_FALSE(BattlePVPMain::isInit);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(DemoJourney, AMissileSalvoFansOutBurstsOnItsTargetAndThenCoolsDown) {
    Fly();
    driver.Hold("btnMissle", 0.3f);
    driver.Advance(0.1f);
    EXPECT_EQ(BulletMgr::InFlight(), BulletMgr::MissileCount);
    EXPECT_GT(BattlePVPMain::CurPlayer()->MissileCoolRemainTime(), 0);
    // A second salvo waits for the first to cool down.
    driver.Hold("btnMissle", 0.3f);
    driver.Advance(0.1f);
    EXPECT_LE(BulletMgr::InFlight(), BulletMgr::MissileCount);

    const Ref<DamageableBuilding> target = BuildingMgr::GetAllBuildings().front();
    const Vec3 from = BattlePVPMain::CurCarrier()->Seat()->Position();
    const Vec3 at = target->WorldBounds().front().min +
                    (target->WorldBounds().front().max - target->WorldBounds().front().min) / 2.0f;
    BulletMgr::LaunchMissile(from, {from, glm::normalize(at - from)});
    driver.Advance(glm::distance(from, at) / BulletMgr::flySpeed + 0.5f);
    EXPECT_LT(target->GetHealthPercent(), 1);
}

TEST_F(DemoJourney, TheDemoOutlivesNoneOfItsTimers) {
    Fly();
    DestroyMainTargets();
    driver.Advance(0.5f);
    LogicSceneManager::Instance().ChangeScene(SceneType::Lobby);
    driver.Advance(5);
    EXPECT_FALSE(driver.IsOpen(UIPVPBattleMainKORBView));
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST(DemoSpring, AKickSwingsBackWithinItsStepsAndALongFrameRunsOnlyAFewOfThem) {
    SpringComp spring;
    spring.AddForce({0, 0, -2});
    spring.Update(SpringComp::kStep * 3);
    const float kicked = spring.Offset().z;
    EXPECT_LT(kicked, -0.05f);
    // A stalled frame of a whole second runs no more than the cap.
    spring.Update(1);
    SpringComp steady;
    steady.AddForce({0, 0, -2});
    steady.Update(SpringComp::kStep * 3);
    steady.Update(SpringComp::kStep * SpringComp::kMaxSteps);
    EXPECT_FLOAT_EQ(spring.Offset().z, steady.Offset().z);
    for (int frame = 0; frame < 100; ++frame) spring.Update(SpringComp::kStep);
    EXPECT_LT(glm::length(spring.Offset()), SpringComp::noiseAmplitude * 2);
    EXPECT_EQ(SmoothNoise(3.25f), SmoothNoise(3.25f));
    EXPECT_LE(std::abs(SmoothNoise(7.5f)), 1);
}

TEST(DemoOrbit, TheGunshipCrossesAWholeTurnWithoutAJump) {
    const Ref<Node> level = Node::Create("level");
    const Ref<Node> info = Node::Create("CarrierInfoNode", level);
    const Ref<Node> start = Node::Create("StartPoint", info);
    // Just short of a whole turn, so the wrap comes within the first frames.
    start->SetPosition({30 * std::cos(-0.05f), 18, 30 * std::sin(-0.05f)});
    const Ref<Node> ship = Node::Create("ship");
    CarrierCopter carrier(ship);
    carrier.OnBttleStart(level);

    constexpr float kFrame = 0.1f;
    const float stride = 30 * CarrierCopter::kOrbitSpeed * kFrame * 1.01f;
    Vec3 last = ship->Position() - carrier.Sway();
    int wraps = 0;
    // Long enough for a wrap taken at 360 rather than at a whole turn to show.
    for (int frame = 0; frame < 20000 && wraps < 2; ++frame) {
        const float before = carrier.Angle();
        carrier.Update(kFrame);
        if (carrier.Angle() < before) ++wraps;
        const Vec3 now = ship->Position() - carrier.Sway();
        ASSERT_LE(glm::length(now - last), stride) << "frame " << frame << " angle " << carrier.Angle();
        last = now;
    }
    EXPECT_EQ(wraps, 2);
    level->Destroy();
    ship->Destroy();
}

/// Buildings and a wall of box colliders, on the x axis of the world.
class DemoPhysics : public testing::Test {
protected:
    void TearDown() override {
        PhysicsHelper::ClearPhysicsCollider();
        for (const Ref<Node>& node : nodes_) node->Destroy();
    }

    /// A building with a collider at each of these offsets.
    Ref<DamageableBuilding> Building(Vec3 at, std::vector<Vec3> boxes) {
        const Ref<Node> node = Spawn(at);
        const auto building = node->AddComponent<DamageableBuilding>();
        building->Setup(false, 100);
        for (const Vec3& offset : boxes) {
            const Ref<Node> box = Node::Create("box", node);
            box->SetLocalPosition(offset);
            box->AddComponent<BoxCollider>();
            box->AddComponent<BuildingCollider>();
        }
        return building;
    }
    Ref<BoxCollider> Wall(Vec3 at) { return Spawn(at)->AddComponent<BoxCollider>(); }

    Ref<Node> Spawn(Vec3 at) {
        nodes_.push_back(Node::Create("thing"));
        nodes_.back()->SetPosition(at);
        return nodes_.back();
    }

    static constexpr Ray kAlongX{{0, 0, 0}, {1, 0, 0}};
    std::vector<Ref<Node>> nodes_;
};

TEST_F(DemoPhysics, BuildingsAreHitInTheirOrderThroughWallsAndAFallenOneLetsTheRayPass) {
    const auto far = Building({20, 0, 0}, {{0, 0, 0}});
    const auto near = Building({10, 0, 0}, {{0, 0, 0}});
    const auto wall = Wall({5, 0, 0});
    PhysicsHelper::RefreshPhysicsCollider();
    PhysicsHit hit;
    ASSERT_TRUE(PhysicsHelper::PhysicsCheck(kAlongX, hit, true));
    EXPECT_EQ(hit.hitBuilding, far) << "the first listed, not the nearest, and through the wall";
    EXPECT_NEAR(hit.point.x, 19.5f, 1e-4f);

    far->OnTakeDamage(100);
    ASSERT_TRUE(PhysicsHelper::PhysicsCheck(kAlongX, hit, true));
    EXPECT_EQ(hit.hitBuilding, near);
    near->OnTakeDamage(100);
    EXPECT_FALSE(PhysicsHelper::PhysicsCheck(kAlongX, hit, true));
    ASSERT_TRUE(PhysicsHelper::PhysicsCheck(kAlongX, hit, false));
    EXPECT_EQ(hit.hitBuilding, nullptr);
    EXPECT_EQ(hit.target, wall);
}

TEST_F(DemoPhysics, ABlastListsABuildingOnceForEachColliderItTouches) {
    const auto twoBoxes = Building({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}});
    const auto away = Building({30, 0, 0}, {{0, 0, 0}});
    PhysicsHelper::RefreshPhysicsCollider();
    std::vector<Ref<DamageableBuilding>> touched;
    EXPECT_TRUE(PhysicsHelper::SphereCheck({3, 0, 0}, 2.6f, &touched));
    EXPECT_EQ(touched, (std::vector{twoBoxes, twoBoxes}));
    EXPECT_FALSE(PhysicsHelper::SphereCheck({15, 0, 0}, 2, nullptr));
    away->GetNode()->SetActive(false);
    EXPECT_FALSE(PhysicsHelper::SphereCheck({30, 0, 0}, 1, nullptr)) << "a level not shown is out of reach";
}

/// A new account whose login leads through the demo first.
class DemoRoadJourney : public ClientTest {};

TEST_F(DemoRoadJourney, ANewPlayerBackFromTheDemoGoesStraightIntoTheFirstBattle) {
    Server().Edit([](standin::World& world) { world.Shared<standin::DemoRoad>().open = true; });
    driver.Login();
    driver.WaitFor(UIPVPBattleMainKORBView);
    // The demo's own story is told over it, and recorded.
    driver.WaitFor(StoryPlayView);
    for (int tap = 0; tap < 20 && driver.IsOpen(StoryPlayView); ++tap) {
        driver.Tap("StoryPlayView/btnNext");
        driver.Advance(0.3f);
    }
    LogicSceneManager::Instance().ChangeScene(SceneType::Lobby);
    driver.WaitUntil("the first battle", [] { return LogicSceneManager::Instance().CurIsBattleScene(); });
}

}  // namespace
}  // namespace wk
