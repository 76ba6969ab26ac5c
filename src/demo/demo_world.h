#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wk {

class Node;

/// An upright box in the world, for the demo's ray and blast tests.
struct Bounds {
    Vec3 min{0}, max{0};

    /// The distance along the ray at which it enters the box, if it does.
    std::optional<float> IntersectRay(const Ray& ray) const;
    float SqrDistance(Vec3 point) const;
};

/// A target of the demo: health that falls in stages, and a ruin once it is gone.
class DamageableBuilding : public Component {
public:
    static constexpr int kMaxHp = 3000;

    void Setup(bool mainTarget, int hp);
    void TakeDamage(int damage);
    bool IsDead() const { return hp_ <= 0; }
    bool IsMainTarget() const { return mainTarget_; }
    float HealthFraction() const { return static_cast<float>(hp_) / static_cast<float>(maxHp_); }
    /// Where its health bar stands.
    Vec3 HeadPosition() const;
    /// The boxes of its pieces, in the world.
    const std::vector<Bounds>& WorldBounds() const { return bounds_; }
    void RefreshBounds();
    int Id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowStage();

    int id_ = 0;
    int hp_ = kMaxHp;
    int maxHp_ = kMaxHp;
    bool mainTarget_ = false;
    float headHeight_ = 0;
    std::vector<Bounds> bounds_;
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
    static void Register(DamageableBuilding& building);
    static void UnRegister(const DamageableBuilding& building);
    static void ClearAllBuildings();
    static std::vector<Ref<DamageableBuilding>> All();
    static Ref<DamageableBuilding> Find(int id);
};

/// The ray and blast tests of the demo, against the buildings' boxes.
class PhysicsHelper {
public:
    static void RefreshPhysicsCollider();
    static void ClearPhysicsCollider();
    /// The first standing building in the list that the ray meets, with the point where it meets it.
    static Ref<DamageableBuilding> RayTest(const Ray& ray, Vec3& hit);
};

}  // namespace wk
