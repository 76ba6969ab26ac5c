#pragma once

#include <map>
#include <vector>

#include "core/event.h"
#include "engine/base/math.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/component.h"

namespace wk {

class Node;

/// A target of the demo: health that falls in stages, and a ruin once it is gone.
class DamageableBuilding : public Component {
public:
    static constexpr int kMaxHp = 3000;

    void Setup(bool mainTarget, int hp);
    void OnTakeDamage(int damage);
    bool IsDead() const { return hp_ <= 0; }
    bool CheckCanTakeDamage() const { return !IsDead(); }
    bool IsMainTarget() const { return mainTarget_; }
    float GetHealthPercent() const { return static_cast<float>(hp_) / static_cast<float>(maxHp_); }
    /// Where its health bar stands.
    Vec3 HeadPosition() const;
    /// The boxes of its colliders, in the world.
    std::vector<Aabb> WorldBounds() const;
    int BuildingID() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowStage();

    void MeasureHead();

    int id_ = 0;
    int hp_ = kMaxHp;
    int maxHp_ = kMaxHp;
    bool mainTarget_ = false;
    float headHeight_ = 0;
};

/// Ties a box collider inside a building to that building, so that shots find it.
class BuildingCollider : public Component {
public:
    Ref<DamageableBuilding> OwnerBuilding() const { return owner_; }
    Ref<BoxCollider> Collider() const { return collider_; }

    void OnCreate() override;

private:
    Ref<DamageableBuilding> owner_;
    Ref<BoxCollider> collider_;
};

/// A building that shoots at the gunship once the player has opened fire; its rounds never hurt the player.
class FightBuildingTurret : public Component {
public:
    static constexpr float AttackInterval = 1.0f;

    void Update() override;

private:
    void Fire(Vec3 at) const;

    float fireTimer = 0;
};

inline const Event<int> kMsgBuildRegister{"MsgBuildRegister"};
inline const Event<int> kMsgBuildUnRegister{"MsgBuildUnRegister"};
inline const Event<> kDamageableBuildingRefresh{"DamageableBuildingrefresh"};

/// The buildings of the level that is shown, by id.
class BuildingMgr {
public:
    static void RegisterBuilding(DamageableBuilding& building);
    static void UnRegisterBuilding(const DamageableBuilding& building);
    static void ClearAllBuildings();
    static std::vector<Ref<DamageableBuilding>> GetAllBuildings();
    static Ref<DamageableBuilding> Find(int id);
};

/// What a ray met: a building, or another collider (no building), and where.
struct PhysicsHit {
    Ref<DamageableBuilding> hitBuilding;
    Ref<BoxCollider> target;
    Vec3 point{0};
};

/// The ray and blast tests of the demo over the box colliders of the loaded scenes, gathered once a run. Buildings come
/// first, in the order they were gathered rather than by distance, so a building is hit through a wall before it.
class PhysicsHelper {
public:
    static void RefreshPhysicsCollider();
    static void ClearPhysicsCollider();
    /// With `ignoreOther`, only the standing buildings count.
    static bool PhysicsCheck(const Ray& ray, PhysicsHit& result, bool ignoreOther);
    /// Lists the owner of every standing building's collider that the sphere touches, once a collider.
    static bool SphereCheck(Vec3 centre, float radius, std::vector<Ref<DamageableBuilding>>* buildings);
};

}  // namespace wk
