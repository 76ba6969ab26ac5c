#pragma once

#include <map>
#include <vector>

#include "core/event.h"
#include "core/util/observers.h"
#include "engine/base/math.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/component.h"

namespace wk {

class BuildingComp;
class Node;

struct ModelDamage {
    int damageVal = 0;
};

/// One damage stage of a building: from this share of its health down, only these parts show.
struct BuildingLevel {
    float healthPercent = 1;
    std::vector<Ref<Node>> buildingParts;
};

/// A target of the demo: health that falls in stages, and a ruin once it is gone. It is in the registry while its
/// level is shown and it stands. Its settings come from the level's template.
class DamageableBuilding : public Component {
public:
    void OnTakeDamage(ModelDamage damage);
    float GetHealthPercent() const;
    bool CheckCanTakeDamage() const { return Health > 0; }
    bool CheckIsDestory() const { return Health < 1; }
    /// A new full health.
    void RefreshHealth(int health);
    /// A hit of 300, for trying stages out.
    void doTest() { OnTakeDamage({300}); }
    /// The boxes of its own colliders, in the world.
    std::vector<Aabb> WorldBounds() const;
    int MaxHealth() const { return maxHealth; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int BuildingID = 0;
    int Health = 1000;
    bool IsMainTarget = true;
    /// From its position to where its health bar stands.
    Vec3 HeadOffset{0, 1, 0};
    std::vector<Ref<Node>> AllBuildParts;
    /// Highest threshold first.
    std::vector<BuildingLevel> BuildingLeves;
    bool HasRegister = false;

private:
    void RefreshLevel();

    int maxHealth = 0;
    std::vector<Ref<BuildingComp>> buildComps;
    bool hasWoken_ = false;
};

/// Behaviour that rides on a building's object.
class BuildingComp : public Component {
public:
    Ref<DamageableBuilding> mBuilding;
};

/// Ties a box collider inside a building to that building, so that shots find it.
class BuildingCollider : public Component {
public:
    void OnCreate() override;

    Ref<DamageableBuilding> OwnerBuilding;
    Ref<BoxCollider> collider;
};

/// A building that shoots at the demo camera once the player has opened fire; its rounds never hurt the player.
class FightBuilding : public BuildingComp {
public:
    static constexpr float kBulletSpeed = 150;
    static constexpr float kSpreadDegrees = 1;
    /// Past the camera, so that a round flies by it.
    static constexpr float kOvershoot = 10;

    void Update() override { OnFightUpdate(); }
    virtual void OnFightUpdate();

    int Damage = 50;
    float AttackInterval = 1;
    Ref<Node> MuzzleNode;

protected:
    /// Counts the interval and shoots when it has passed.
    void Shoot();

    float fireTimer = 0;
};

/// A fighting building whose turret turns to the camera; it shoots only with a turret.
class FightBuildingTurret : public FightBuilding {
public:
    void OnFightUpdate() override;

    Ref<Node> TurretNode;
};

/// The buildings of the level that is shown, by id. Ids only grow, across levels and runs.
class BuildingMgr {
public:
    static void RegisterBuilding(DamageableBuilding& building);
    static void UnRegisterBuilding(DamageableBuilding& building);
    static void ClearAllBuildings();
    static const std::map<int, Ref<DamageableBuilding>>& GetAllBuildings();

    static inline Message<Ref<DamageableBuilding>> MsgBuildRegister;
    static inline Message<Ref<DamageableBuilding>> MsgBuildUnRegister;
};

inline const Event<> kDamageableBuildingRefresh{"DamageableBuildingrefresh"};

/// What a ray met: a building, or another collider (no building), and where.
struct ModelPhysicsCheckRes {
    Vec3 point{0};
    Ref<BoxCollider> target;
    Ref<DamageableBuilding> hitBuilding;
};

/// The ray and blast tests of the demo over the box colliders of the loaded scenes, gathered once a run. Buildings come
/// first, in the order they were gathered rather than by distance, so a building is hit through a wall before it.
class PhysicsHelper {
public:
    static void RefreshPhysicsCollider();
    static void ClearPhysicsCollider();
    /// With `ignoreOther`, only the standing buildings count. The caller clears the result first.
    static bool PhysicsCheck(const Ray& ray, ModelPhysicsCheckRes& result, bool ignoreOther);
    /// Lists the owner of every standing building's collider that the sphere touches, once a collider.
    static bool SphereCheck(Vec3 centre, float radius, std::vector<Ref<DamageableBuilding>>* buildings);
};

}  // namespace wk
