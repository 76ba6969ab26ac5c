#include "demo/demo_world.h"

#include <algorithm>
#include <cmath>

#include "core/res/res_helper.h"
#include "core/sound/sound_manager.h"
#include "demo/battle_pvp_main.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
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

/// Every building of the scene, standing or not, once the run has begun.
std::vector<Ref<DamageableBuilding>>& Colliders() {
    static std::vector<Ref<DamageableBuilding>> colliders;
    return colliders;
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

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
    float near = 0;
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        if (std::abs(direction) < 1e-6f) {
            if (origin < min[axis] || origin > max[axis]) return std::nullopt;
            continue;
        }
        float t0 = (min[axis] - origin) / direction;
        float t1 = (max[axis] - origin) / direction;
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    return near;
}

float Bounds::SqrDistance(Vec3 point) const {
    const Vec3 nearest = glm::clamp(point, min, max);
    const Vec3 gap = point - nearest;
    return glm::dot(gap, gap);
}

void DamageableBuilding::Setup(bool mainTarget, int hp) {
    mainTarget_ = mainTarget;
    hp_ = maxHp_ = std::max(hp, 1);
    if (!id_) id_ = NextBuildingId();
    RefreshBounds();
    ShowStage();
}

void DamageableBuilding::RefreshBounds() {
    bounds_.clear();
    headHeight_ = GetNode()->Position().y;
    const Ref<Node> intact = GetNode()->Find("Intact");
    if (!intact) return;
    for (const Ref<MeshRenderer>& mesh : intact->GetComponentsInChildren<MeshRenderer>()) {
        const Ref<Node> node = mesh->GetNode();
        const Vec3 half = mesh->size * glm::abs(node->LossyScale()) / 2.0f;
        bounds_.push_back({node->Position() - half, node->Position() + half});
        headHeight_ = std::max(headHeight_, node->Position().y + half.y);
    }
}

Vec3 DamageableBuilding::HeadPosition() const {
    const Vec3 base = GetNode()->Position();
    return {base.x, headHeight_ + kHeadGap, base.z};
}

void DamageableBuilding::TakeDamage(int damage) {
    if (IsDead() || damage <= 0) return;
    hp_ = std::max(hp_ - damage, 0);
    ShowStage();
    if (IsDead()) {
        if (mainTarget_) SoundManager::Instance().PlaySound(kMainTargetDownSound);
        BuildingMgr::UnRegister(*this);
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
    show("Damaged", !IsDead() && HealthFraction() < kDamagedShare);
    show("Ruin", IsDead());
}

void DamageableBuilding::OnEnable() { BuildingMgr::Register(*this); }
void DamageableBuilding::OnDisable() { BuildingMgr::UnRegister(*this); }

void BuildingMgr::Register(DamageableBuilding& building) {
    if (!building.Id() || Registry().contains(building.Id())) return;
    Registry()[building.Id()] = &building;
    EventDispatcher::Fire(kMsgBuildRegister, building.Id());
}

void BuildingMgr::UnRegister(const DamageableBuilding& building) {
    if (Registry().erase(building.Id())) EventDispatcher::Fire(kMsgBuildUnRegister, building.Id());
}

void BuildingMgr::ClearAllBuildings() {
    const auto ids = std::views::keys(Registry());
    for (const int id : std::vector(ids.begin(), ids.end())) {
        Registry().erase(id);
        EventDispatcher::Fire(kMsgBuildUnRegister, id);
    }
}

std::vector<Ref<DamageableBuilding>> BuildingMgr::All() {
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
    Colliders() = BuildingMgr::All();
    for (const Ref<DamageableBuilding>& building : Colliders()) building->RefreshBounds();
}

void PhysicsHelper::ClearPhysicsCollider() { Colliders().clear(); }

Ref<DamageableBuilding> PhysicsHelper::RayTest(const Ray& ray, Vec3& hit) {
    // Buildings of the shown level only, in list order.
    for (const Ref<DamageableBuilding>& building : BuildingMgr::All()) {
        if (building->IsDead()) continue;
        for (const Bounds& box : building->WorldBounds()) {
            if (const auto distance = box.IntersectRay(ray)) {
                hit = ray.At(*distance);
                return building;
            }
        }
    }
    return {};
}

}  // namespace wk
