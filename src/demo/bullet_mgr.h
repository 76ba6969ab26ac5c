#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "demo/demo_world.h"
#include "engine/base/math.h"
#include "engine/base/object.h"

namespace wk {

class Node;
class TrailRenderer;

/// The ray from the demo camera through the middle of the screen, in whole screen units.
Ray CenterScreenRay();

/// One shot: aimed by a ray test when it is fired, it flies to where that test ended.
struct ModelFireBullet {
    bool isHero = false;
    int damage = 0;
    /// Degrees; 0 or less is none.
    float diffusion = 0;
    float flySpeed = 0;
    float maxDistance = 0;
    Vec3 startPos{0};
    Ray ray{Vec3(0), kForward};
    Vec3 endPos{0};
    float flyTime = 0;
    bool isHit = false;
    ModelPhysicsCheckRes hitRes;
};

/// One missile of a salvo.
struct ModelFireMissile {
    bool isHero = true;
    int damage = 0;
    float radius = 0;
    float flySpeed = 0;
    float maxDistance = 0;
    Vec3 startPos{0};
    Ray ray{Vec3(0), kForward};
    int count = 0;
    Vec3 endPos{0};
    /// The control point of its curved way.
    Vec3 controlPos{0};
    float flyTime = 0;
    bool isHit = false;
};

/// What flies: a pooled object that keeps its loaded scene object between flights.
struct FlyEntity : Object {
    bool isRecyle = false;
    bool isDestory = false;
    Ref<Node> mGameObj;
    Ref<TrailRenderer> trailRender;
    bool isActive = false;

    void Show(bool show);
    void ClearTrail() const;
    void Destroy();
};

struct BulletEntity : FlyEntity {
    ModelFireBullet mData;
    float targetFlyLength = 0;
    float flyLength = 0;

    void Fire(const ModelFireBullet& data);
    /// Moves it by a frame once its object is there; lands it on arrival.
    void UpdateFly(float deltaTime);
};

struct MissileEntity : FlyEntity {
    static constexpr int kPointCount = 30;

    ModelFireMissile mData;
    Vec3 curPosition{0};
    int pointCount = kPointCount;

    void Fire(const ModelFireMissile& data);
    /// Puts its object on the way's current point, facing along it.
    void RefreshTransform();
};

/// Everything that flies in the helicopter demo: the gun's rounds, the turrets' rounds and the gunship's salvos.
class BulletMgr {
public:
    static constexpr float kMissileFanHeight = 20;
    static constexpr int kMissileFanRing = 12;

    static void FireBullet(ModelFireBullet data);
    static void LaunchMissile(ModelFireMissile data);
    static void OnBttleStart();
    static void OnBttleStop();
    static void OnUpdate();
    static void BulletFlyOver(BulletEntity& bullet, ModelFireBullet data);
    static void MissileFlyOver(MissileEntity& missile, ModelFireMissile data);

    /// The way of one missile, sampled at k / 30 for k = 1 to 30: the last point is its end.
    static std::vector<Vec3> MissilePath(const ModelFireMissile& data);

    static bool IsOnBattle();
    static const std::vector<std::shared_ptr<BulletEntity>>& Bullets();
    static const std::vector<std::shared_ptr<MissileEntity>>& Missiles();
    static int PooledCount();
};

}  // namespace wk
