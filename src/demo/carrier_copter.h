#pragma once

#include "demo/spring_comp.h"
#include "engine/scene/component.h"

namespace wk {

class PVPPlayer;

/// A level's orbit for the gunship: round a node, at a radius and a height above it.
class CarrierInfoNode : public Component {
public:
    Ref<Node> FollowNode;
    float RotateRadius = 30;
    float RotateHeight = 10;
};

/// The gunship: it circles the shown level's centre facing it, with the gunner in its seat, and launches the salvos.
class CarrierCopter : public Component {
public:
    static constexpr int kRotorSound = 30019;
    static constexpr int kSalvoSound = 30022;
    static constexpr float kMissileSpeed = 100;
    static constexpr float kMissileMaxDistance = 300;

    void OnCarrierCreate();
    /// Takes the orbit of the level shown and starts the rotor.
    void OnCarrierStart();
    void OnCarrierUpdate();
    void OnCarrierDestroy();
    void ProcessDriver(PVPPlayer& player);
    bool LanuchMissile(int count, int damage, float range);

    float MoveAngle() const { return moveAngle; }
    int RotorSoundId() const { return soundId; }
    Ref<SpringComp> Spring() const { return mSpring; }

    bool MoveEnable = true;
    /// Radians a second.
    float MoveSpeed = 1;
    ForceModule LaunchMissileForce{.Enabled = false};
    ForceModule FireForce{.Enabled = false};
    Ref<Node> CapNode;
    Ref<Node> MissleNode;

    bool mHasInit = false;
    bool mHasStart = false;
    bool mHasDestory = false;

private:
    void OnGunFire();

    Ref<SpringComp> mSpring;
    int soundId = -1;
    Ref<CarrierInfoNode> moveInfo;
    float moveAngle = 0;
};

}  // namespace wk
