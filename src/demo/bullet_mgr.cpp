#include "demo/bullet_mgr.h"

#include <algorithm>
#include <cmath>

#include "core/effect/effect_helper.h"
#include "core/res/res_helper.h"
#include "core/sound/sound_manager.h"
#include "demo/battle_pvp_main.h"
#include "demo/carrier_copter.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace wk {
namespace {

constexpr char kBulletPath[] = "Assets/Art/EffectNew/Prefabs/Battle/fx_Gatlin_fly_03.prefab";
constexpr char kBulletHitPath[] = "Assets/Art/EffectNew/Prefabs/Battle/fx_Gatlin_attack01_hit.prefab";
constexpr char kMissilePath[] = "Assets/GameAssets/Prefabs/BattlePVP/missile.prefab";
constexpr char kMissileBlastPath[] = "Assets/Art/EffectNew/Prefabs/Battle/fx_missile _fly_hit.prefab";
constexpr int kBulletHitLifeMs = 500;
constexpr int kMissileBlastLifeMs = 1000;
constexpr float kMissileBlastScale = 5;
constexpr int kMissileBlastSound = 30023;
/// A round this close to its end has arrived.
constexpr float kArrivalDistance = 1;
/// Whole units off the aim point, from the low end to the high end inclusive.
constexpr int kLandingSpreadLow = -3;
constexpr int kLandingSpreadHigh = 2;

struct State {
    bool isOnBattle = false;
    std::deque<std::shared_ptr<BulletEntity>> bulletPool;
    std::vector<std::shared_ptr<BulletEntity>> bulletList;
    std::deque<std::shared_ptr<MissileEntity>> missilePool;
    std::vector<std::shared_ptr<MissileEntity>> missileList;
    std::vector<Ref<DamageableBuilding>> buildTemp;
};

State& S() {
    static State state;
    return state;
}

void Face(const Ref<Node>& node, Vec3 to) {
    const Vec3 way = to - node->Position();
    // A node already at its target has no way to face, and keeps its turn.
    if (glm::length(way) > 1e-5f) node->SetRotation(LookRotation(glm::normalize(way)));
}

/// The ray turned within a cone of `degrees`; the pitch is kept inside the cone, on its upper side.
Vec3 Spread(Vec3 direction, float degrees) {
    Random& random = Random::Global();
    const float yaw = random.Range(-degrees, degrees);
    float pitch = random.Range(-degrees, degrees);
    // The floor at 0 only keeps rounding at |yaw| = d from taking the root of a tiny negative.
    if (pitch * pitch > degrees * degrees - yaw * yaw) pitch = std::sqrt(std::max(degrees * degrees - yaw * yaw, 0.0f));
    const Quat frame = LookRotation(direction, kUp);
    const Quat turn = AngleAxis(pitch, frame * kRight) * AngleAxis(yaw, frame * kUp);
    return glm::normalize(turn * direction);
}

/// Takes an entity from the pool, or makes one that starts loading its object.
template <class Entity>
std::shared_ptr<Entity> Take(std::deque<std::shared_ptr<Entity>>& pool, const char* path, Ref<Node> parent);

Task<> LoadObject(std::shared_ptr<FlyEntity> entity, std::string path, Ref<Node> parent, bool isMissile) {
    const Ref<Node> node = co_await ResHelper::LoadGameObjectAsync(path, parent);
    // A failed load, or a gunship gone meanwhile, leaves the entity without an object, so it never moves.
    if (!node) co_return;
    if (entity->isDestory) {
        ResHelper::RecycleGameObject(path, node);
        co_return;
    }
    entity->mGameObj = node;
    if (const Ref<Node> trail = node->Find("Trail")) entity->trailRender = trail->GetComponent<TrailRenderer>();
    node->SetActive(entity->isActive);
    if (isMissile) {
        entity->ClearTrail();
        static_cast<MissileEntity&>(*entity).RefreshTransform();
    } else {
        const auto& bullet = static_cast<BulletEntity&>(*entity);
        node->SetPosition(bullet.mData.startPos);
        Face(node, bullet.mData.endPos);  // so that it does not show the template's turn until its first step
    }
}

template <class Entity>
std::shared_ptr<Entity> Take(std::deque<std::shared_ptr<Entity>>& pool, const char* path, Ref<Node> parent) {
    if (!pool.empty()) {
        std::shared_ptr<Entity> entity = pool.front();
        pool.pop_front();
        return entity;
    }
    auto entity = std::make_shared<Entity>();
    LoadObject(entity, path, std::move(parent), std::is_same_v<Entity, MissileEntity>);
    return entity;
}

template <class Entity>
void Recycle(Entity& entity, std::vector<std::shared_ptr<Entity>>& list, std::deque<std::shared_ptr<Entity>>& pool) {
    // A round goes back to the pool once, and not at all after the stop has destroyed it.
    if (entity.isRecyle || entity.isDestory) return;
    entity.isRecyle = true;
    entity.ClearTrail();
    entity.Show(false);
    const auto found = std::ranges::find_if(list, [&](const auto& each) { return each.get() == &entity; });
    if (found == list.end()) return;
    pool.push_back(*found);
    list.erase(found);
}

template <class Entity>
void DestroyAll(std::vector<std::shared_ptr<Entity>>& list, std::deque<std::shared_ptr<Entity>>& pool) {
    for (const auto& entity : list) entity->Destroy();
    for (const auto& entity : pool) entity->Destroy();
    list.clear();
    pool.clear();
}

Ref<Node> BulletParent() {
    const CarrierCopter* carrier = CarrierMgr::CurCarrier();
    return carrier ? carrier->GetNode() : Ref<Node>();
}

}  // namespace

/// A round whose object is still loading takes the state when the object comes; so for the steps below.
void FlyEntity::Show(bool show) {
    isActive = show;
    if (mGameObj) mGameObj->SetActive(show);
}

void FlyEntity::ClearTrail() const {
    if (trailRender) trailRender->Clear();
}

void FlyEntity::Destroy() {
    isDestory = true;
    Tween::KillAll(this);  // a missile's flight ends with it rather than running on to an arrival it would skip
    if (mGameObj) mGameObj->Destroy();
    mGameObj = {};
}

void BulletEntity::Fire(const ModelFireBullet& data) {
    isRecyle = false;
    mData = data;
    flyLength = 0;
    targetFlyLength = glm::distance(data.startPos, data.endPos);
    if (mGameObj) {
        mGameObj->SetPosition(data.startPos);
        Face(mGameObj, data.endPos);
    }
    Show(true);
}

void BulletEntity::UpdateFly(float deltaTime) {
    if (!mGameObj || isRecyle || isDestory) return;
    const float step = mData.flySpeed * deltaTime;
    flyLength += step;
    const Vec3 toEnd = mData.endPos - mGameObj->Position();
    const float left = glm::length(toEnd);
    // The last step lands on the end: a round already there has no direction to divide out.
    const Vec3 next = left > step ? mGameObj->Position() + toEnd / left * step : mData.endPos;
    Face(mGameObj, mData.endPos);
    mGameObj->SetPosition(next);
    if (flyLength >= targetFlyLength || glm::distance(next, mData.endPos) < kArrivalDistance) {
        BulletMgr::BulletFlyOver(*this, mData);
    }
}

void MissileEntity::Fire(const ModelFireMissile& data) {
    mData = data;
    ClearTrail();
    isRecyle = false;
    pointCount = kPointCount;
    curPosition = data.startPos;
    const std::vector<Vec3> points = BulletMgr::MissilePath(data);
    // Thirty legs of equal time, each eased in on its own.
    Tween::Progress(data.flyTime,
                    [this, points, start = data.startPos](float t) {
                        const int leg = std::min(static_cast<int>(t * kPointCount), kPointCount - 1);
                        const float within = std::clamp(t * kPointCount - static_cast<float>(leg), 0.0f, 1.0f);
                        const Vec3 from = leg == 0 ? start : points[leg - 1];
                        curPosition = LerpUnclamped(from, points[leg], within * within);
                    })
        .SetEase(Ease::Linear)
        .SetTarget(this)
        .OnComplete({this, [this] {
                         if (!isRecyle && !isDestory) BulletMgr::MissileFlyOver(*this, mData);
                     }});
    Show(true);
    RefreshTransform();
}

void MissileEntity::RefreshTransform() {
    if (!mGameObj) return;
    Face(mGameObj, curPosition);
    mGameObj->SetPosition(curPosition);
}

std::vector<Vec3> BulletMgr::MissilePath(const ModelFireMissile& data) {
    std::vector<Vec3> points;
    for (int k = 1; k <= MissileEntity::kPointCount; ++k) {
        const float t = static_cast<float>(k) / MissileEntity::kPointCount;
        points.push_back((1 - t) * (1 - t) * data.startPos + 2 * t * (1 - t) * data.controlPos + t * t * data.endPos);
    }
    points.back() = data.endPos;
    return points;
}

void BulletMgr::FireBullet(ModelFireBullet data) {
    State& state = S();
    if (!state.isOnBattle) return;
    if (data.diffusion > 0) data.ray.direction = Spread(data.ray.direction, data.diffusion);
    if (data.isHero) {
        data.hitRes = {};
        if (PhysicsHelper::PhysicsCheck(data.ray, data.hitRes, false)) {
            data.isHit = true;
            data.endPos = data.hitRes.point;
        }
    }
    if (!data.isHit) data.endPos = data.startPos + data.ray.direction * data.maxDistance;
    data.flyTime = glm::distance(data.endPos, data.startPos) / data.flySpeed;
    const auto bullet = Take(state.bulletPool, kBulletPath, BulletParent());
    state.bulletList.push_back(bullet);
    bullet->Fire(data);
}

void BulletMgr::BulletFlyOver(BulletEntity& bullet, ModelFireBullet data) {
    State& state = S();
    if (!state.isOnBattle) return;
    Recycle(bullet, state.bulletList, state.bulletPool);
    if (!data.isHero || !data.isHit) return;
    EffectHelper::PlayEffectByFull(kBulletHitPath, {.position = data.endPos, .lifeTime = kBulletHitLifeMs});
    // A building destroyed while the round flew takes nothing more.
    if (const Ref<DamageableBuilding>& building = data.hitRes.hitBuilding; building && building->CheckCanTakeDamage())
        building->OnTakeDamage({data.damage});
}

void BulletMgr::LaunchMissile(ModelFireMissile data) {
    State& state = S();
    if (!state.isOnBattle) return;
    const Vec3 start = data.startPos;
    ModelPhysicsCheckRes hit;
    data.isHit = PhysicsHelper::PhysicsCheck(data.ray, hit, false);
    const Vec3 aim = data.isHit ? hit.point : start + data.ray.direction * data.maxDistance;
    data.flyTime = glm::distance(aim, start) / data.flySpeed;
    // A salvo aimed at its own start has no way to fan round: it turns about the forward axis instead.
    const Vec3 axis = glm::length(aim - start) > 0 ? glm::normalize(aim - start) : kForward;
    Random& random = Random::Global();
    for (int i = 0; i < data.count; ++i) {
        const int u = random.Range(kLandingSpreadLow, kLandingSpreadHigh + 1);
        const int v = random.Range(kLandingSpreadLow, kLandingSpreadHigh + 1);
        data.endPos = aim + Vec3(static_cast<float>(u), 0, static_cast<float>(v));
        const float height = kMissileFanHeight + kMissileFanHeight * static_cast<float>(i / kMissileFanRing);
        const auto angle = static_cast<float>(360 / data.count * i);
        data.controlPos = (start + data.endPos) / 2.0f + AngleAxis(angle, axis) * (kUp * height);
        const auto missile = Take(state.missilePool, kMissilePath, {});
        state.missileList.push_back(missile);
        missile->Fire(data);
    }
}

void BulletMgr::MissileFlyOver(MissileEntity& missile, ModelFireMissile data) {
    State& state = S();
    if (!state.isOnBattle) return;
    Recycle(missile, state.missileList, state.missilePool);
    SoundManager::Instance().PlaySound(kMissileBlastSound);
    EffectHelper::PlayEffectByFull(
        kMissileBlastPath, {.position = data.endPos, .scale = kMissileBlastScale, .lifeTime = kMissileBlastLifeMs});
    if (!data.isHit) return;
    state.buildTemp.clear();
    PhysicsHelper::SphereCheck(data.endPos, data.radius, &state.buildTemp);
    // A building is listed once for each of its colliders that the blast touches. The walk goes over a copy, so that
    // what a building's fall sets off cannot change the list under it.
    for (const Ref<DamageableBuilding>& building : std::vector(state.buildTemp)) {
        if (building && building->CheckCanTakeDamage()) building->OnTakeDamage({data.damage});
    }
}

void BulletMgr::OnBttleStart() { S().isOnBattle = true; }

void BulletMgr::OnBttleStop() {
    State& state = S();
    state.isOnBattle = false;
    DestroyAll(state.bulletList, state.bulletPool);
    DestroyAll(state.missileList, state.missilePool);
}

void BulletMgr::OnUpdate() {
    State& state = S();
    const float deltaTime = Time::DeltaTime();
    // Backwards, so that arrivals can leave the lists as they are walked.
    for (auto i = std::ssize(state.bulletList) - 1; i >= 0; --i) {
        if (i < std::ssize(state.bulletList)) state.bulletList[i]->UpdateFly(deltaTime);
    }
    for (auto i = std::ssize(state.missileList) - 1; i >= 0; --i) {
        if (i < std::ssize(state.missileList)) state.missileList[i]->RefreshTransform();
    }
}

bool BulletMgr::IsOnBattle() { return S().isOnBattle; }
const std::vector<std::shared_ptr<BulletEntity>>& BulletMgr::Bullets() { return S().bulletList; }
const std::vector<std::shared_ptr<MissileEntity>>& BulletMgr::Missiles() { return S().missileList; }
int BulletMgr::PooledCount() { return static_cast<int>(S().bulletPool.size() + S().missilePool.size()); }

}  // namespace wk
