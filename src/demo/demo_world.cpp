/*
 * Keeps the demo's buildings, with their health, visible damage and return fire, and answers the
 * ray and sphere tests that BulletMgr aims and blasts with. A building joins the registry when
 * enabled; a hit found by PhysicsHelper comes back as OnTakeDamage, which picks the parts to show
 * and takes a fallen building out of the registry. The tests read a shared collider cache, so
 * RefreshPhysicsCollider has to run once the scene's colliders exist. Fight buildings fire at the
 * camera rig through BulletMgr while BattlePVPMain::FortressFight is set.
 */
#include "demo/demo_world.h"

#include <fmt/format.h>
#include <algorithm>
#include <unordered_set>

#include "core/scene/camera_mgr.h"
#include "core/sound/sound_manager.h"
#include "demo/battle_pvp_main.h"
#include "demo/bullet_mgr.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

constexpr int kMainTargetDownSound = 30024;

/// "BuildingLeves" lists the stages' thresholds, highest first; "Stage0", "Stage1", ... the parts each one shows.
void ReadBuilding(DamageableBuilding& building, const Attributes& in) {
    in.Read("Health", building.Health);
    in.Read("IsMainTarget", building.IsMainTarget);
    in.Read("HeadOffset", building.HeadOffset);
    in.Read("AllBuildParts", building.AllBuildParts);
    std::vector<float> thresholds;
    in.Read("BuildingLeves", thresholds);
    building.BuildingLeves.clear();
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        BuildingLevel& level = building.BuildingLeves.emplace_back(BuildingLevel{thresholds[i], {}});
        // The position in the list ties a threshold to its parts: with thresholds 1, 0.5, 0 the
        // value 0.5 goes with "Stage1".
        in.Read(fmt::format("Stage{}", i), level.buildingParts);
    }
}

void ReadFight(FightBuilding& fight, const Attributes& in) {
    in.Read("Damage", fight.Damage);
    in.Read("AttackInterval", fight.AttackInterval);
    in.Read("MuzzleNode", fight.MuzzleNode);
}

std::map<int, Ref<DamageableBuilding>>& buildingDict() {
    static std::map<int, Ref<DamageableBuilding>> buildings;
    return buildings;
}

/// The colliders of the buildings, standing or not, and the other colliders, gathered once a run.
struct ColliderCache {
    // Held as BuildingCollider rather than as plain boxes, so that a hit leads to the owner that
    // takes the damage.
    std::vector<Ref<BuildingCollider>> buildColliders;
    std::vector<Ref<BoxCollider>> physicsColliders;
};

ColliderCache& Colliders() {
    static ColliderCache cache;
    return cache;
}

/// A collider counts while it is enabled and its node is shown.
bool IsLive(const Ref<BoxCollider>& collider) {
    // Asked at each test rather than when the cache is filled, so parts that RefreshLevel hides
    // stop being hit without a new gathering.
    return collider && collider->Enabled() && collider->GetNode()->ActiveInHierarchy();
}

bool IsStanding(const Ref<BuildingCollider>& entry) {
    return entry && entry->OwnerBuilding && entry->OwnerBuilding->CheckCanTakeDamage();
}

// Writes to the result only on a hit, so a caller can pass the same one from box to box.
bool TestBox(const Ref<BoxCollider>& collider, const Ray& ray, ModelPhysicsCheckRes& result) {
    if (!IsLive(collider)) return false;
    const auto distance = collider->WorldBounds().IntersectRay(ray);
    if (!distance) return false;
    result.target = collider;
    result.point = ray.At(*distance);
    return true;
}

// Without the demo camera's rig (a test scene, or the scene on its way out) the buildings aim at the origin.
Vec3 CameraRigPosition() { return CameraMgr::PVPCameraRig ? CameraMgr::PVPCameraRig->Position() : Vec3(0); }

}  // namespace

WK_TEMPLATE_COMPONENT(DamageableBuilding, ReadBuilding);
WK_TEMPLATE_COMPONENT(BuildingCollider);
WK_TEMPLATE_COMPONENT(FightBuilding, ReadFight);
WK_TEMPLATE_COMPONENT(FightBuildingTurret, [](FightBuildingTurret& turret, const Attributes& in) {
    ReadFight(turret, in);
    in.Read("TurretNode", turret.TurretNode);
});

void DamageableBuilding::OnEnable() {
    // Only the first enabling binds the components and records the full health. Later ones keep
    // the damage taken and just register again.
    if (!std::exchange(hasWoken_, true)) {
        for (const auto& component : GetNode()->ComponentList()) {
            if (auto* comp = dynamic_cast<BuildingComp*>(component.get())) {
                comp->mBuilding = this;
                buildComps.emplace_back(comp);
            }
        }
        // Has to precede RefreshLevel, which works out the health share from maxHealth.
        maxHealth = Health;
        RefreshLevel();
    }
    // Comes last, so listeners to the registration see a building with its health and parts
    // already set.
    BuildingMgr::RegisterBuilding(*this);
}

void DamageableBuilding::OnDisable() { BuildingMgr::UnRegisterBuilding(*this); }
void DamageableBuilding::OnDestroy() { BuildingMgr::UnRegisterBuilding(*this); }

// A building made with no health reads 0 rather than dividing by zero, which would put a NaN on its bar.
float DamageableBuilding::GetHealthPercent() const {
    // The casts keep this from being an integer division, where 50 of 200 would give 0 instead of
    // 0.25.
    return maxHealth > 0 ? static_cast<float>(Health) / static_cast<float>(maxHealth) : 0;
}

void DamageableBuilding::RefreshHealth(int health) {
    Health = maxHealth = health;
    RefreshLevel();
}

void DamageableBuilding::OnTakeDamage(ModelDamage damage) {
    // Hits on a building with no health left end here, so its fall is sounded and unregistered
    // once.
    if (damage.damageVal < 1 || Health < 1) return;
    Health = std::max(Health - damage.damageVal, 0);
    RefreshLevel();
    if (!CheckIsDestory()) return;
    if (IsMainTarget) SoundManager::Instance().PlaySound(kMainTargetDownSound);
    // The colliders stay in the cache after this; IsStanding is what keeps later tests from
    // hitting them.
    BuildingMgr::UnRegisterBuilding(*this);
}

/// Shows the parts of the first stage, from the lowest up, whose threshold the health has not passed.
void DamageableBuilding::RefreshLevel() {
    if (BuildingLeves.empty()) return;
    const float share = GetHealthPercent();
    // The list runs from high to low, so the reverse search finds the lowest threshold not below
    // the share. With 1, 0.5, 0 and 40 of 100 health, 0 fails and 0.5 is taken; at no health 0
    // itself matches.
    const auto stage = std::find_if(BuildingLeves.rbegin(), BuildingLeves.rend(),
                                    [share](const BuildingLevel& level) { return level.healthPercent >= share; });
    // A share above all thresholds leaves the parts as they are.
    if (stage == BuildingLeves.rend()) return;
    for (const Ref<Node>& part : stage->buildingParts) {
        if (part && !part->ActiveSelf()) part->SetActive(true);
    }
    // Only parts named in AllBuildParts are ever hidden, so a stage's part missing from that list
    // stays shown once its stage has passed. Parts shared by two stages are not switched off in
    // between.
    for (const Ref<Node>& part : AllBuildParts) {
        if (part && part->ActiveSelf() && std::ranges::find(stage->buildingParts, part) == stage->buildingParts.end())
            part->SetActive(false);
    }
}

std::vector<Aabb> DamageableBuilding::WorldBounds() const {
    std::vector<Aabb> bounds;
    for (const Ref<BuildingCollider>& entry : GetNode()->GetComponentsInChildren<BuildingCollider>()) {
        // The owner test leaves out colliders below this node that belong to another building.
        if (entry->OwnerBuilding.Get() == this && entry->collider) bounds.push_back(entry->collider->WorldBounds());
    }
    return bounds;
}

void BuildingCollider::OnCreate() {
    OwnerBuilding = GetNode()->GetComponentInParent<DamageableBuilding>();
    // Needed before RefreshPhysicsCollider runs: with no collider set here, the box would be filed
    // among those of no building.
    collider = GetNode()->GetComponent<BoxCollider>();
}

void FightBuilding::OnFightUpdate() {
    if (!BattlePVPMain::FortressFight || !mBuilding || !MuzzleNode || mBuilding->CheckIsDestory()) return;
    Shoot();
}

void FightBuilding::Shoot() {
    fireTimer += Time::DeltaTime();
    // The timer restarts from 0 and drops any excess, so the gap is a whole number of frames: an
    // interval of 1 second at 0.4 second frames fires every 1.2 seconds.
    if (AttackInterval > fireTimer) return;
    fireTimer = 0;
    const Vec3 from = MuzzleNode->Position();
    const Vec3 to = CameraRigPosition();
    const Vec3 way = to - from;
    // A muzzle standing on the rig has no direction to fire in: that shot is skipped rather than sent with a NaN aim.
    if (glm::length(way) <= 0) return;
    // As isHero is false, FireBullet makes no ray test: the round flies maxDistance along its
    // spread direction, which is kOvershoot further than the rig is away.
    BulletMgr::FireBullet({.isHero = false,
                           .damage = Damage,
                           .diffusion = kSpreadDegrees,
                           .flySpeed = kBulletSpeed,
                           .maxDistance = glm::length(way) + kOvershoot,
                           .startPos = from,
                           .ray = {from, glm::normalize(way)}});
}

void FightBuildingTurret::OnFightUpdate() {
    if (!BattlePVPMain::FortressFight || !mBuilding || !MuzzleNode) return;
    if (!mBuilding->CheckCanTakeDamage() || !TurretNode) return;
    const Vec3 way = CameraRigPosition() - TurretNode->Position();
    // A turret on the rig keeps its heading: there is nothing to look at.
    if (glm::length(way) > 0) TurretNode->SetRotation(LookRotation(glm::normalize(way)));
    // Fires after the turn, so a muzzle hung below TurretNode is read where the new heading puts
    // it.
    FightBuilding::OnFightUpdate();
}

void BuildingMgr::RegisterBuilding(DamageableBuilding& building) {
    if (building.HasRegister) return;
    static int _index = 0;
    building.HasRegister = true;
    // IDs start at 1 and are not reused. A building that is disabled and enabled again gets a new
    // one, so an ID should not be kept across that.
    building.BuildingID = ++_index;
    // Entered before the messages go out, so listeners that read the registry find the building in
    // it.
    buildingDict()[building.BuildingID] = &building;
    MsgBuildRegister.Send(&building);
    EventDispatcher::Fire(kDamageableBuildingRefresh);
}

void BuildingMgr::UnRegisterBuilding(DamageableBuilding& building) {
    if (!building.HasRegister) return;
    building.HasRegister = false;
    // Nothing is announced if the entry is already gone.
    if (!buildingDict().erase(building.BuildingID)) return;
    MsgBuildUnRegister.Send(&building);
    EventDispatcher::Fire(kDamageableBuildingRefresh);
}

void BuildingMgr::ClearAllBuildings() {
    // Walks a copy, because each unregistering erases from the registry and would invalidate the
    // iterator.
    for (const auto& [id, building] : std::map(buildingDict())) {
        if (building) UnRegisterBuilding(*building);
    }
    // Entries of buildings already gone hold no building to unregister; they go with the level too.
    buildingDict().clear();
}

const std::map<int, Ref<DamageableBuilding>>& BuildingMgr::GetAllBuildings() { return buildingDict(); }

void PhysicsHelper::RefreshPhysicsCollider() {
    ColliderCache& cache = Colliders();
    cache = {};
    // Building boxes are collected first so that the second pass can leave them out. Listed there
    // too, a fallen building's box would go on stopping rays, as that list is not checked for
    // standing.
    std::unordered_set<Ref<BoxCollider>> ofBuildings;
    for (const Ref<Node>& root : Scene::Roots()) {
        for (const Ref<BuildingCollider>& entry : root->GetComponentsInChildren<BuildingCollider>()) {
            cache.buildColliders.push_back(entry);
            if (entry->collider) ofBuildings.insert(entry->collider);
        }
    }
    for (const Ref<Node>& root : Scene::Roots()) {
        for (const Ref<BoxCollider>& collider : root->GetComponentsInChildren<BoxCollider>()) {
            if (!ofBuildings.contains(collider)) cache.physicsColliders.push_back(collider);
        }
    }
}

void PhysicsHelper::ClearPhysicsCollider() { Colliders().physicsColliders.clear(); }

// The first hit in cache order wins, with buildings tried before other colliders; distances are
// not compared.
bool PhysicsHelper::PhysicsCheck(const Ray& ray, ModelPhysicsCheckRes& result, bool ignoreOther) {
    for (const Ref<BuildingCollider>& entry : Colliders().buildColliders) {
        if (!IsStanding(entry) || !TestBox(entry->collider, ray, result)) continue;
        // Set for buildings only. A hit on another collider leaves the field untouched, so callers
        // pass a fresh result and read an empty one as no building.
        result.hitBuilding = entry->OwnerBuilding;
        return true;
    }
    if (ignoreOther) return false;
    return std::ranges::any_of(Colliders().physicsColliders,
                               [&](const Ref<BoxCollider>& collider) { return TestBox(collider, ray, result); });
}

bool PhysicsHelper::SphereCheck(Vec3 centre, float radius, std::vector<Ref<DamageableBuilding>>* buildings) {
    bool touched = false;
    for (const Ref<BuildingCollider>& entry : Colliders().buildColliders) {
        if (!IsStanding(entry) || !IsLive(entry->collider)) continue;
        // Compares squares to spare the root: a radius of 5 is tested against 25, and a box
        // exactly 5 away still counts.
        if (entry->collider->WorldBounds().SqrDistance(centre) > radius * radius) continue;
        // Appends without clearing, so the caller empties the list first. Passing null asks only
        // whether anything was touched.
        if (buildings) buildings->push_back(entry->OwnerBuilding);
        touched = true;
    }
    return touched;
}

}  // namespace wk
