#include "demo/demo_world.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/res/res_helper.h"
#include "core/sound/sound_manager.h"
#include "demo/battle_pvp_main.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace wk {
namespace {

/// Below this share of its health a building shows its damage.
constexpr float kDamagedShare = 0.5f;
constexpr float kHeadGap = 1.5f;

std::map<int, Ref<DamageableBuilding>>& Registry() {
    static std::map<int, Ref<DamageableBuilding>> buildings;
    return buildings;
}

/// The colliders of the buildings, standing or not, and the other colliders, gathered once a run.
struct ColliderCache {
    std::vector<Ref<BuildingCollider>> buildColliders;
    std::vector<Ref<BoxCollider>> physicsColliders;
};

ColliderCache& Colliders() {
    static ColliderCache cache;
    return cache;
}

/// A collider counts while it is enabled and its node is shown.
bool IsLive(const Ref<BoxCollider>& collider) {
    return collider && collider->Enabled() && collider->GetNode()->ActiveInHierarchy();
}

bool IsStanding(const Ref<BuildingCollider>& entry) {
    return entry && entry->OwnerBuilding() && entry->OwnerBuilding()->CheckCanTakeDamage() && IsLive(entry->Collider());
}

bool TestBox(const Ref<BoxCollider>& collider, const Ray& ray, PhysicsHit& result) {
    if (!IsLive(collider)) return false;
    const auto distance = collider->WorldBounds().IntersectRay(ray);
    if (!distance) return false;
    result.target = collider;
    result.point = ray.At(*distance);
    return true;
}

int NextBuildingId() {
    static int next = 0;
    return ++next;
}

constexpr int kMainTargetDownSound = 30024;
constexpr char kRoundPath[] = "Assets/GameAssets/Prefabs/BattlePVP/turret_round.prefab";
constexpr float kRoundSpeed = 45;

Task<> FlyRound(Vec3 from, Vec3 to) {
    const Ref<Node> round = co_await ResHelper::LoadGameObjectAsync(kRoundPath, {});
    if (!round) co_return;
    round->SetPosition(from);
    co_await Tween::Move(round, to, glm::distance(from, to) / kRoundSpeed).Finished();
    if (round) ResHelper::RecycleGameObject(kRoundPath, round);
}

}  // namespace

void DamageableBuilding::Setup(bool mainTarget, int hp) {
    mainTarget_ = mainTarget;
    hp_ = maxHp_ = std::max(hp, 1);
    if (!id_) id_ = NextBuildingId();
    MeasureHead();
    ShowStage();
}

/// The health bar stands over the top of its intact pieces.
void DamageableBuilding::MeasureHead() {
    headHeight_ = GetNode()->Position().y;
    const Ref<Node> intact = GetNode()->Find("Intact");
    if (!intact) return;
    for (const Ref<MeshRenderer>& mesh : intact->GetComponentsInChildren<MeshRenderer>()) {
        const Ref<Node> node = mesh->GetNode();
        headHeight_ = std::max(headHeight_, node->Position().y + mesh->size.y * std::abs(node->LossyScale().y) / 2);
    }
}

std::vector<Aabb> DamageableBuilding::WorldBounds() const {
    std::vector<Aabb> bounds;
    for (const Ref<BuildingCollider>& entry : GetNode()->GetComponentsInChildren<BuildingCollider>()) {
        if (entry->OwnerBuilding() && entry->OwnerBuilding().operator->() == this && entry->Collider())
            bounds.push_back(entry->Collider()->WorldBounds());
    }
    return bounds;
}

void BuildingCollider::OnCreate() {
    owner_ = GetNode()->GetComponentInParent<DamageableBuilding>();
    collider_ = GetNode()->GetComponent<BoxCollider>();
}

Vec3 DamageableBuilding::HeadPosition() const {
    const Vec3 base = GetNode()->Position();
    return {base.x, headHeight_ + kHeadGap, base.z};
}

void DamageableBuilding::OnTakeDamage(int damage) {
    if (IsDead() || damage <= 0) return;
    hp_ = std::max(hp_ - damage, 0);
    ShowStage();
    if (IsDead()) {
        if (mainTarget_) SoundManager::Instance().PlaySound(kMainTargetDownSound);
        BuildingMgr::UnRegisterBuilding(*this);
    }
    EventDispatcher::Fire(kDamageableBuildingRefresh);
}

void FightBuildingTurret::Update() {
    const Ref<DamageableBuilding> building = GetNode()->GetComponent<DamageableBuilding>();
    const CarrierCopter* carrier = BattlePVPMain::CurCarrier();
    if (!BattlePVPMain::FortressFight || !building || building->IsDead() || !carrier) return;
    const Vec3 target = carrier->Seat()->Position();
    const Ref<Node> turret = GetNode()->Get("Intact/TurretNode");
    turret->SetRotation(LookRotation(glm::normalize(target - turret->Position())));
    fireTimer += Time::DeltaTime();
    if (fireTimer < AttackInterval) return;
    fireTimer = 0;
    Fire(target);
}

/// A glowing round that flies past the gunship.
void FightBuildingTurret::Fire(Vec3 at) const {
    const Ref<Node> muzzle = GetNode()->Get("Intact/TurretNode/MuzzleNode");
    Random& looks = Random::Cosmetic();
    const Vec3 miss{looks.Range(-3.0f, 3.0f), looks.Range(1.0f, 3.0f), looks.Range(-3.0f, 3.0f)};
    FlyRound(muzzle->Position(), at + miss);
}

void DamageableBuilding::ShowStage() {
    const auto show = [this](const char* child, bool active) {
        if (const Ref<Node> node = GetNode()->Find(child)) node->SetActive(active);
    };
    show("Intact", !IsDead());
    show("Damaged", !IsDead() && GetHealthPercent() < kDamagedShare);
    show("Ruin", IsDead());
}

void DamageableBuilding::OnEnable() { BuildingMgr::RegisterBuilding(*this); }
void DamageableBuilding::OnDisable() { BuildingMgr::UnRegisterBuilding(*this); }

void BuildingMgr::RegisterBuilding(DamageableBuilding& building) {
    if (!building.BuildingID() || Registry().contains(building.BuildingID())) return;
    Registry()[building.BuildingID()] = &building;
    EventDispatcher::Fire(kMsgBuildRegister, building.BuildingID());
}

void BuildingMgr::UnRegisterBuilding(const DamageableBuilding& building) {
    if (Registry().erase(building.BuildingID())) EventDispatcher::Fire(kMsgBuildUnRegister, building.BuildingID());
}

void BuildingMgr::ClearAllBuildings() {
    const auto ids = std::views::keys(Registry());
    for (const int id : std::vector(ids.begin(), ids.end())) {
        Registry().erase(id);
        EventDispatcher::Fire(kMsgBuildUnRegister, id);
    }
}

std::vector<Ref<DamageableBuilding>> BuildingMgr::GetAllBuildings() {
    std::vector<Ref<DamageableBuilding>> all;
    for (const auto& [id, building] : Registry()) {
        if (building) all.push_back(building);
    }
    return all;
}

Ref<DamageableBuilding> BuildingMgr::Find(int id) {
    const auto found = Registry().find(id);
    return found == Registry().end() ? Ref<DamageableBuilding>() : found->second;
}

void PhysicsHelper::RefreshPhysicsCollider() {
    ColliderCache& cache = Colliders();
    cache = {};
    std::unordered_set<Ref<BoxCollider>> ofBuildings;
    for (const Ref<Node>& root : Scene::Roots()) {
        for (const Ref<BuildingCollider>& entry : root->GetComponentsInChildren<BuildingCollider>()) {
            cache.buildColliders.push_back(entry);
            if (entry->Collider()) ofBuildings.insert(entry->Collider());
        }
    }
    for (const Ref<Node>& root : Scene::Roots()) {
        for (const Ref<BoxCollider>& collider : root->GetComponentsInChildren<BoxCollider>()) {
            if (!ofBuildings.contains(collider)) cache.physicsColliders.push_back(collider);
        }
    }
}

void PhysicsHelper::ClearPhysicsCollider() { Colliders().physicsColliders.clear(); }

bool PhysicsHelper::PhysicsCheck(const Ray& ray, PhysicsHit& result, bool ignoreOther) {
    result = {};
    for (const Ref<BuildingCollider>& entry : Colliders().buildColliders) {
        if (!IsStanding(entry) || !TestBox(entry->Collider(), ray, result)) continue;
        result.hitBuilding = entry->OwnerBuilding();
        return true;
    }
    if (ignoreOther) return false;
    return std::ranges::any_of(Colliders().physicsColliders,
                               [&](const Ref<BoxCollider>& collider) { return TestBox(collider, ray, result); });
}

bool PhysicsHelper::SphereCheck(Vec3 centre, float radius, std::vector<Ref<DamageableBuilding>>* buildings) {
    bool touched = false;
    for (const Ref<BuildingCollider>& entry : Colliders().buildColliders) {
        if (!IsStanding(entry) || entry->Collider()->WorldBounds().SqrDistance(centre) > radius * radius) continue;
        if (buildings) buildings->push_back(entry->OwnerBuilding());
        touched = true;
    }
    return touched;
}

}  // namespace wk
