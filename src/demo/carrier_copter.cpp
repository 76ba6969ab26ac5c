/*
 * Flies the gunship round a node of the shown level, seats the gunner in it and launches its
 * salvos. OnCarrierStart looks up the orbit and starts the rotor sound, OnCarrierUpdate moves the
 * ship along that orbit, and OnCarrierDestroy stops the sound. Shots from the gun and salvos both
 * kick the spring that OnCarrierCreate fetches, so creation has to come before either for the ship
 * to shake.
 */
#include "demo/carrier_copter.h"

#include <cmath>

#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "demo/battle_pvp_main.h"
#include "demo/bullet_mgr.h"
#include "demo/pvp_player.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/template/registry.h"

namespace wk {

WK_TEMPLATE_COMPONENT(CarrierInfoNode, [](CarrierInfoNode& info, const Attributes& in) {
    in.Read("FollowNode", info.FollowNode);
    in.Read("RotateRadius", info.RotateRadius);
    in.Read("RotateHeight", info.RotateHeight);
});

WK_TEMPLATE_COMPONENT(CarrierCopter, [](CarrierCopter& carrier, const Attributes& in) {
    in.Read("MoveEnable", carrier.MoveEnable);
    in.Read("MoveSpeed", carrier.MoveSpeed);
    ForceModule::Read(in, "LaunchMissileForce", carrier.LaunchMissileForce);
    ForceModule::Read(in, "FireForce", carrier.FireForce);
    // Both forces default to disabled, so a template switches one on simply by naming it.
    if (in.Has("LaunchMissileForce")) carrier.LaunchMissileForce.Enabled = true;
    if (in.Has("FireForce")) carrier.FireForce.Enabled = true;
    in.Read("CapNode", carrier.CapNode);
    in.Read("MissleNode", carrier.MissleNode);
});

void CarrierCopter::OnCarrierCreate() {
    mHasInit = true;
    mSpring = GetNode()->GetComponent<SpringComp>();
}

void CarrierCopter::OnCarrierStart() {
    mHasStart = true;
    const Ref<Node> level = BattlePVPMain::GetNowLevelGameobj();
    const Ref<Node> info = level ? level->Find("CarrierInfoNode") : Ref<Node>();
    moveInfo = info ? info->GetComponent<CarrierInfoNode>() : Ref<CarrierInfoNode>();
    if (!moveInfo) Log::LogError("场景中不存在CarrierInfoNode");
    // A refused sound gives handle 0, which names no sound to stop.
    const int handle = SoundManager::Instance().PlaySound(kRotorSound);
    soundId = handle > 0 ? handle : -1;
}

void CarrierCopter::OnCarrierUpdate() {
    // Without an orbit the ship stays where it is, and moveAngle does not advance either.
    if (!MoveEnable || !moveInfo || !moveInfo->FollowNode) return;
    const Vec3 centre = moveInfo->FollowNode->Position();
    const float radius = moveInfo->RotateRadius;
    const float height = moveInfo->RotateHeight;
    // Angle 0 lies on the centre's +z side and a quarter turn on its +x side: with radius 30 and
    // height 10 about the origin, that is (0, 10, 30) and then (30, 10, 0).
    GetNode()->SetPosition(
        {centre.x + radius * std::sin(moveAngle), centre.y + height, centre.z + radius * std::cos(moveAngle)});
    // The point looked at is raised to the ship's own height, so the ship turns without pitching
    // down at the centre.
    const Vec3 look = Vec3(centre.x, centre.y + height, centre.z) - GetNode()->Position();
    // An orbit of radius 0 stands on its centre, where there is no way to face.
    if (glm::length(look) > 0) GetNode()->SetRotation(LookRotation(glm::normalize(look)));
    // A whole turn in radians, so that the ship never jumps along its orbit.
    moveAngle = std::fmod(moveAngle + MoveSpeed * Time::DeltaTime(), 2 * kPi);
}

void CarrierCopter::OnCarrierDestroy() {
    mHasDestory = true;
    // The exchange leaves -1 behind, so a second call stops nothing.
    if (soundId >= 0) SoundManager::Instance().StopSound(std::exchange(soundId, -1));
}

void CarrierCopter::ProcessDriver(PVPPlayer& player) {
    if (!CapNode) return Log::LogError("驾驶节点为空");
    const Ref<Node> node = player.GetNode();
    node->SetParent(CapNode);
    // These values are relative to CapNode, so they follow the change of parent. Quat(1, 0, 0, 0)
    // has w first and is no rotation.
    node->SetLocalPosition(Vec3(0));
    node->SetLocalRotation(Quat(1, 0, 0, 0));
    node->SetLocalScale(Vec3(1));
    player.MsgGunFire.AddListener({this, &CarrierCopter::OnGunFire});
}

void CarrierCopter::OnGunFire() {
    if (mSpring) mSpring->AddSpringForceBase(FireForce);
}

bool CarrierCopter::LanuchMissile(int count, int damage, float range) {
    if (!MissleNode) return true;
    // The missiles leave from MissleNode but are aimed through the middle of the screen. If the
    // ray hits nothing, they head for a point 300 units from the start, 3 seconds away at speed
    // 100.
    BulletMgr::LaunchMissile({.isHero = true,
                              .damage = damage,
                              .radius = range,
                              .flySpeed = kMissileSpeed,
                              .maxDistance = kMissileMaxDistance,
                              .startPos = MissleNode->Position(),
                              .ray = CenterScreenRay(),
                              .count = count});
    if (mSpring) mSpring->AddSpringForceBase(LaunchMissileForce);
    SoundManager::Instance().PlaySound(kSalvoSound);
    return true;
}

}  // namespace wk
