#include "demo/battle_pvp_main.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_scene_data.h"
#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "core/scene/camera_mgr.h"
#include "core/sound/sound_manager.h"
#include "demo/demo_world.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/input.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr char carrierPath[] = "Assets/GameAssets/Prefabs/BattlePVP/CarrierCopter.prefab";
constexpr char playerPath[] = "Assets/GameAssets/Prefabs/BattlePVP/PVPPlayer.prefab";
constexpr char bulletPath[] = "Assets/GameAssets/Prefabs/BattlePVP/bullet.prefab";
constexpr char muzzleEffectPath[] = "Assets/Art/EffectNew/Prefabs/Battle/fx_Gatlin_fire.prefab";
constexpr char kHitEffect[] = "Assets/Art/EffectNew/Prefabs/Battle/fx_gatling_hit.prefab";
/// The barrels' sounds, by `WeaponGatling::BarrelSound`; none for none and for wound up.
constexpr int kBarrelSounds[] = {0, 30020, 30026, 30021, 0};
constexpr int kOverloadSound = 30025;
constexpr int kMissileLaunchSound = 30022;
/// A round that comes this close to its end has arrived.
constexpr float kArrivalDistance = 1;
constexpr int kFortressFightSound = 30028;
constexpr int kDemoStory = 4;
constexpr int kFortHealth = 3000;
constexpr int kOutpostHealth = 1200;
/// The shots spread within this cone, in degrees.
constexpr float kSpreadDegrees = 1.2f;
/// Fast enough to keep up with the camera's turn, slow enough to read as weight.
constexpr float kLookFollow = 12;

std::map<int, Ref<Node>> levelDic;

/// A live gunship or gunner: its object, and what drives it.
template <class Actor>
struct Live {
    Ref<Node> node;
    std::unique_ptr<Actor> actor;
    /// A stop was asked while its template was loading.
    bool isDestroy = false;

    void Destroy() {
        isDestroy = true;
        actor.reset();
        if (node) node->Destroy();
        node = {};
    }
};

Live<CarrierCopter>& Carrier() {
    static Live<CarrierCopter> carrier;
    return carrier;
}

Live<PVPPlayer>& Player() {
    static Live<PVPPlayer> player;
    return player;
}

std::unique_ptr<PlayerInputData>& CurInput() {
    static auto input = std::make_unique<PlayerInputData>();
    return input;
}

/// The template, or none when a stop came while it loaded.
Task<Ref<Node>> LoadActor(std::string path, const bool& isDestroy) {
    const Ref<Node> node = co_await ResHelper::LoadGameObjectAsync(path, {}, {}, false);
    if (!node) throw Error("The demo could not load " + path);
    if (!isDestroy) co_return node;
    node->Destroy();
    co_return Ref<Node>();
}

/// A shot's way from the eye through the crosshair, within the spread.
Ray AimRay(const Ref<Node>& eye) {
    Random& random = Random::Global();
    const Quat spread = AngleAxis(random.Range(-kSpreadDegrees, kSpreadDegrees), eye->Up()) *
                        AngleAxis(random.Range(-kSpreadDegrees, kSpreadDegrees), eye->Right());
    return {eye->Position(), glm::normalize(spread * eye->Forward())};
}

Task<> ShowEffect(std::string path, Vec3 at, float seconds) {
    const Ref<Node> effect = co_await ResHelper::LoadGameObjectAsync(path, {});
    if (!effect) co_return;
    effect->SetPosition(at);
    co_await Tween::DelayedCall(seconds, {}).Finished();
    if (effect) ResHelper::RecycleGameObject(path, effect);
}

constexpr char kMissilePath[] = "Assets/GameAssets/Prefabs/BattlePVP/missile.prefab";
constexpr char kBlastEffect[] = "Assets/Art/EffectNew/Prefabs/Battle/fx_missile_blast.prefab";
constexpr int kBlastSound = 30023;
/// The fan's arc above the straight way, growing by this much for every twelve missiles.
constexpr float kFanHeight = 20;
constexpr int kFanRing = 12;
/// Whole units, from the low end up to but not including the high one.
constexpr int kLandingSpreadLow = -3;
constexpr int kLandingSpreadHigh = 3;

std::vector<Ref<Node>>& Missiles() {
    static std::vector<Ref<Node>> missiles;
    return missiles;
}

Vec3 Bezier(Vec3 from, Vec3 control, Vec3 to, float t) {
    return (1 - t) * (1 - t) * from + 2 * t * (1 - t) * control + t * t * to;
}

/// Bursts where it lands; a salvo aimed at something harms every building within the blast, once a collider touched.
void MissileFlyOver(Vec3 at, bool isHit) {
    SoundManager::Instance().PlaySound(kBlastSound);
    ShowEffect(kBlastEffect, at, 1.2f);
    std::vector<Ref<DamageableBuilding>> touched;
    if (!isHit || !PhysicsHelper::SphereCheck(at, BulletMgr::MissileDamageRange, &touched)) return;
    for (const Ref<DamageableBuilding>& building : touched) {
        if (building && !building->IsDead()) building->OnTakeDamage(BulletMgr::MissileDamage);
    }
}

Task<> FlyMissile(Vec3 from, Vec3 control, Vec3 to, float seconds, bool isHit) {
    const Ref<Node> missile = co_await ResHelper::LoadGameObjectAsync(kMissilePath, {});
    if (!missile) co_return;
    Missiles().push_back(missile);
    missile->SetPosition(from);
    co_await Tween::Progress(seconds,
                             [missile, from, control, to](float t) {
                                 if (!missile) return;
                                 const Vec3 next = Bezier(from, control, to, t);
                                 if (next != missile->Position())
                                     missile->SetRotation(LookRotation(glm::normalize(next - missile->Position())));
                                 missile->SetPosition(next);
                             })
        .SetEase(Ease::InQuad)
        .Finished();
    std::erase(Missiles(), missile);
    if (!missile || !BattlePVPMain::isInit) co_return;
    ResHelper::RecycleGameObject(kMissilePath, missile);
    MissileFlyOver(to, isHit);
}

/// A gun round in flight. Its target was found when it was fired.
struct Bullet {
    Ref<Node> node;
    Vec3 position{0};
    Vec3 endPos{0};
    float flySpeed = 0;
    float flyLength = 0;
    float targetFlyLength = 0;
    int damage = 0;
    bool isHit = false;
    /// The building that the ray test found, if any: a hit on anything else only shows.
    Ref<DamageableBuilding> target;
    /// Landed, or dropped with the battle.
    bool isOver = false;
};

std::vector<std::shared_ptr<Bullet>>& Bullets() {
    static std::vector<std::shared_ptr<Bullet>> bullets;
    return bullets;
}

void Face(const Ref<Node>& node, Vec3 from, Vec3 to) {
    if (to != from) node->SetRotation(LookRotation(glm::normalize(to - from)));
}

/// The round's object comes from the loader's pool, or is made; the round waits for it before it flies.
Task<> LoadBullet(std::shared_ptr<Bullet> bullet) {
    const Ref<Node> node = co_await ResHelper::LoadGameObjectAsync(bulletPath, {});
    if (!node) co_return;
    if (bullet->isOver || !BattlePVPMain::isInit) {
        ResHelper::RecycleGameObject(bulletPath, node);
        co_return;
    }
    bullet->node = node;
    node->SetPosition(bullet->position);
    Face(node, bullet->position, bullet->endPos);
}

void BulletFlyOver(Bullet& bullet) {
    bullet.isOver = true;
    if (bullet.node) ResHelper::RecycleGameObject(bulletPath, bullet.node);
    if (!bullet.isHit) return;
    ShowEffect(kHitEffect, bullet.endPos, 0.6f);
    // A building destroyed while the round flew takes nothing more.
    if (bullet.target && !bullet.target->IsDead()) bullet.target->OnTakeDamage(bullet.damage);
}

/// Moves a loaded round by a frame; true once it has arrived.
bool Fly(Bullet& bullet, float deltaTime) {
    if (!bullet.node) return false;
    const float step = bullet.flySpeed * deltaTime;
    bullet.flyLength += step;
    const Vec3 toEnd = bullet.endPos - bullet.position;
    const float left = glm::length(toEnd);
    bullet.position = left > step ? bullet.position + toEnd / left * step : bullet.endPos;
    Face(bullet.node, bullet.node->Position(), bullet.endPos);
    bullet.node->SetPosition(bullet.position);
    return bullet.flyLength >= bullet.targetFlyLength ||
           glm::distance(bullet.position, bullet.endPos) < kArrivalDistance;
}

}  // namespace

void BulletMgr::FireBullet(Vec3 startPos, const Ray& ray, int damage, float speed) {
    if (!BattlePVPMain::isInit) return;
    const auto bullet = std::make_shared<Bullet>();
    PhysicsHit hit;
    bullet->isHit = PhysicsHelper::PhysicsCheck(ray, hit, false);
    bullet->target = hit.hitBuilding;
    bullet->endPos = bullet->isHit ? hit.point : startPos + ray.direction * bulletMaxDistance;
    bullet->position = startPos;
    bullet->flySpeed = speed;
    bullet->targetFlyLength = glm::distance(startPos, bullet->endPos);
    bullet->damage = damage;
    Bullets().push_back(bullet);
    LoadBullet(bullet);
}

void BulletMgr::OnUpdate(float deltaTime) {
    auto& bullets = Bullets();
    // Backwards, so that arrivals can leave the list as it is walked.
    for (auto i = std::ssize(bullets) - 1; i >= 0; --i) {
        if (i >= std::ssize(bullets) || !Fly(*bullets[i], deltaTime)) continue;
        const std::shared_ptr<Bullet> landed = bullets[i];
        bullets.erase(bullets.begin() + i);
        BulletFlyOver(*landed);
    }
}

int BulletMgr::BulletsInFlight() { return static_cast<int>(Bullets().size()); }

void BulletMgr::LaunchMissile(Vec3 startPos, const Ray& ray) {
    if (!BattlePVPMain::isInit) return;
    PhysicsHit hit;
    const bool isHit = PhysicsHelper::PhysicsCheck(ray, hit, false);
    const Vec3 end = isHit ? hit.point : ray.At(maxDistance);
    const float seconds = glm::distance(startPos, end) / flySpeed;
    const Vec3 axis = glm::normalize(end - startPos);
    Random& random = Random::Global();
    for (int i = 0; i < MissileCount; ++i) {
        // Each lands a few units off the aim point, on the ground's plane.
        const auto offset = [&random] {
            return static_cast<float>(random.Range(kLandingSpreadLow, kLandingSpreadHigh));
        };
        const float u = offset();
        const Vec3 landing = end + Vec3(u, 0, offset());
        const float angle = static_cast<float>(360 / MissileCount * i);
        const float height = kFanHeight * static_cast<float>(1 + i / kFanRing);
        const Vec3 control = (startPos + landing) / 2.0f + AngleAxis(angle, axis) * (kUp * height);
        FlyMissile(startPos, control, landing, seconds, isHit);
    }
}

int BulletMgr::InFlight() { return static_cast<int>(Missiles().size()); }

void BulletMgr::OnBttleStop() {
    for (const std::shared_ptr<Bullet>& bullet : Bullets()) {
        bullet->isOver = true;
        if (bullet->node) bullet->node->Destroy();
    }
    Bullets().clear();
    for (const Ref<Node>& missile : Missiles()) {
        if (missile) missile->Destroy();
    }
    Missiles().clear();
}

void PlayerInputData::MsgTouchDown() { touchDown = true; }

void PlayerInputData::MsgTouchUp() {
    touchDown = false;
    mouseUp = true;
}

void PlayerInputData::MsgMissleUp() {
    missileDown = false;
    missileUp = true;
}

void PlayerInputData::MsgTouchDrag(const PointerEvent& event) { drag += event.delta; }

WeaponGatling::WeaponGatling(Ref<Node> root)
    : barrel_(root->Get("GunBase/GunHead/Barrel")), muzzle_(root->Get("GunBase/GunHead/Muzzle")) {}

void WeaponGatling::SetMuzzleFlash(Ref<Node> flash) {
    muzzleFlash_ = std::move(flash);
    muzzleFlash_->SetLocalPosition(Vec3(0));
    muzzleFlash_->SetActive(false);
}

bool WeaponGatling::TryUseOnce(bool, bool isUp, float now, float frameTime) {
    useValidTimer_ = kUseValidSeconds;
    if (isUp) {
        // A release while winding up leaves the barrels winding: the next press fires at once.
        StopUse();
        SetBarrelSound(BarrelSound::SpinDown);
        return false;
    }
    if (OverloadActive()) return false;
    if (curChargeTime_ < ChargeTime) {
        inChargeWithFire_ = true;
        return false;
    }
    inChargeWithFire_ = false;
    // A shot due within half a frame is not put off to the next one.
    if (now < nextTimeCanUse_ && nextTimeCanUse_ - now >= frameTime / 2) return false;
    Fire();
    nextTimeCanUse_ = now + FireThreshold;
    return true;
}

void WeaponGatling::StopUse() {
    inFire_ = false;
    curFireValidTime_ = 0;
    useValidTimer_ = 0;
    curChargeTime_ = 0;
}

void WeaponGatling::Update(float deltaTime) {
    if (useValidTimer_ > 0 && (useValidTimer_ -= deltaTime) <= 0) StopUse();
    UpdateSpin(deltaTime);
    if (curFireValidTime_ > 0) curFireValidTime_ -= deltaTime;
    curBarrelRotateSpeed_ += (curRotateSpeed_ - curBarrelRotateSpeed_) * std::clamp(deltaTime * 30, 0.0f, 1.0f);
    if (curBarrelRotateSpeed_ > 0) {
        barrel_->SetLocalRotation(barrel_->LocalRotation() * AngleAxis(-curBarrelRotateSpeed_ * deltaTime, kForward));
    }
    UpdateMuzzleFlash(deltaTime);
}

void WeaponGatling::UpdateSpin(float deltaTime) {
    if (inFire_) {
        curRotateSpeed_ = FireRotateSpeed;
    } else if (inChargeWithFire_ && curChargeTime_ < ChargeTime) {
        if (curChargeTime_ <= 0) SetBarrelSound(BarrelSound::SpinUp);
        curRotateSpeed_ = std::min(curRotateSpeed_ + deltaTime * FireRotateSpeed / ChargeTime, FireRotateSpeed);
        curChargeTime_ += deltaTime;
        if (curChargeTime_ >= ChargeTime) SetBarrelSound(BarrelSound::Charged);
    } else if (inChargeWithFire_) {
        curRotateSpeed_ = ChargeReadyRotateSpeed;
    } else {
        curChargeTime_ = 0;
        if (curRotateSpeed_ > 0) SetBarrelSound(BarrelSound::SpinDown);
        curRotateSpeed_ = std::max(curRotateSpeed_ - deltaTime * RotateDownSpeed, 0.0f);
    }
}

void WeaponGatling::UpdateMuzzleFlash(float deltaTime) {
    if (fireEffectTimer_ > 0) fireEffectTimer_ -= deltaTime;
    if (muzzleFlash_) muzzleFlash_->SetActive(fireEffectTimer_ > 0);
}

void WeaponGatling::SetBarrelSound(BarrelSound sound) {
    if (sound == barrelSound_) return;
    SoundManager& sounds = SoundManager::Instance();
    if (barrelSoundHandle_ != 0) sounds.StopSound(std::exchange(barrelSoundHandle_, 0));
    barrelSound_ = sound;
    if (const int id = kBarrelSounds[static_cast<int>(sound)]; id != 0) barrelSoundHandle_ = sounds.PlaySound(id);
}

void WeaponGatling::Fire() {
    inFire_ = true;
    ++shots_;
    fireEffectTimer_ = kFlashSeconds;
    SetBarrelSound(BarrelSound::Fire);
    curFireValidTime_ = FireValidTime;
    BattlePVPMain::InputData().MsgGunFire.Fire();
    if (CarrierCopter* carrier = BattlePVPMain::CurCarrier()) carrier->OnGunFire();
    BulletMgr::FireBullet(muzzle_->Position(), AimRay(BattlePVPMain::CurPlayer()->CameraNode()), damage, bulletSpeed);
    BattlePVPMain::NoticeFortressStartFight();
}

void WeaponGatling::UpdateOverload() {
    if (OverloadActive()) {
        // The gauge shows full through the pause and empties at its end.
        curOverloadCollTime_ -= kGaugeStep;
        if (curOverloadCollTime_ <= 0) curCapacity_ = 0;
        return;
    }
    if (curCapacity_ >= maxCapacity) {
        StopUse();
        inChargeWithFire_ = false;
        curOverloadCollTime_ = overloadCoolTime;
        SoundManager::Instance().PlaySound(kOverloadSound);
    } else if (curFireValidTime_ > 0) {
        curCapacity_ += overloadAddValue * kGaugeStep;
    } else if (curCapacity_ > 0) {
        curCapacity_ -= overloadReduceValue * kGaugeStep;
    }
}

float SmoothNoise(float x) {
    // Fixed pseudo-random heights at whole numbers, blended smoothly in between.
    const auto height = [](int i) {
        uint32_t h = static_cast<uint32_t>(i) * 374761393u + 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>(h & 0xFFFF) / 32767.5f - 1;
    };
    const float base = std::floor(x);
    const float t = x - base;
    const float smooth = t * t * (3 - 2 * t);
    return LerpUnclamped(height(static_cast<int>(base)), height(static_cast<int>(base) + 1), smooth);
}

void SpringComp::Update(float deltaTime) {
    accumulator_ = std::min(accumulator_ + deltaTime, kStep * kMaxSteps);
    for (; accumulator_ >= kStep; accumulator_ -= kStep) FixedStep();
}

void SpringComp::FixedStep() {
    clock_ += kStep;
    const float t = clock_ * noiseSpeed;
    const Vec3 rest = noiseAmplitude * Vec3(SmoothNoise(t), SmoothNoise(t + 31.7f), SmoothNoise(t + 63.1f));
    velocity_ += (stiffness * (rest - offset_) - damping * velocity_) * kStep;
    offset_ += velocity_ * kStep;
}

PVPPlayer::PVPPlayer(Ref<Node> node, PlayerInputData& input) : node_(std::move(node)), input_(input), weapon_(node_) {}

Ref<Node> PVPPlayer::CameraNode() const { return node_->Get("WorldCameraNode"); }

/// A release and a new press in one frame are a short stop and a new hold, not one long release.
void PVPPlayer::HandleInput() {
    const float now = static_cast<float>(Time::Now());
    if (input_.mouseUp) {
        input_.mouseUp = false;
        weapon_.TryUseOnce(false, true, now, Time::DeltaTime());
    }
    if (input_.touchDown && !input_.missileDown) weapon_.TryUseOnce(false, false, now, Time::DeltaTime());
    if (std::exchange(input_.missileUp, false) && missileCoolRemain_ <= 0 && BattlePVPMain::CurCarrier()) {
        missileCoolRemain_ = MissileCoolTime;
        BattlePVPMain::CurCarrier()->LanuchMissile({CameraNode()->Position(), CameraNode()->Forward()});
    }
    yaw_ = std::clamp(yaw_ + input_.drag.x * kLookPerUnit, -kYawLimit, kYawLimit);
    pitch_ = std::clamp(pitch_ + input_.drag.y * kLookPerUnit, kPitchLow, kPitchHigh);
    input_.drag = Vec2(0);
}

void PVPPlayer::Update(Vec3 lookCentre) {
    HandleInput();
    Vec3 toCentre = lookCentre - node_->Position();
    toCentre.y = 0;
    const Quat facing = LookRotation(glm::length(toCentre) > 0 ? glm::normalize(toCentre) : kForward);
    const Quat look = facing * AngleAxis(yaw_, kUp) * AngleAxis(-pitch_, kRight);
    const Ref<Node> eye = CameraNode();
    const float blend = std::min(1.0f, kLookFollow * Time::DeltaTime());
    eye->SetRotation(glm::slerp(eye->Rotation(), look, blend));
    node_->Get("GunBase")->SetRotation(eye->Rotation());
    // Each shot kicks the view back and up a little.
    for (; shotsSeen_ < weapon_.Shots(); ++shotsSeen_) spring_.AddForce(eye->Rotation() * Vec3(0, 0.6f, -1.2f));
    spring_.Update(Time::DeltaTime());
    eye->SetLocalPosition(spring_.Offset());

    weapon_.Update(Time::DeltaTime());
    missileCoolRemain_ = std::max(missileCoolRemain_ - Time::DeltaTime(), 0.0f);
    for (gaugeClock_ += Time::UnscaledDeltaTime(); gaugeClock_ >= WeaponGatling::kGaugeStep;
         gaugeClock_ -= WeaponGatling::kGaugeStep) {
        weapon_.UpdateOverload();
    }
}

void CarrierCopter::OnBttleStart(const Ref<Node>& level) {
    const Ref<Node> info = level ? level->Find("CarrierInfoNode") : Ref<Node>();
    if (!info) {
        Log::LogError("The demo level has no CarrierInfoNode");
        return;
    }
    centre_ = info->Position();
    const Vec3 start = info->Get("StartPoint")->Position();
    radius_ = glm::length(Vec2(start.x - centre_.x, start.z - centre_.z));
    height_ = start.y;
    angle_ = std::atan2(start.z - centre_.z, start.x - centre_.x);
    Place();
}

void CarrierCopter::Update(float deltaTime) {
    // In radians, so the wrap is a whole turn and the ship never jumps along its orbit.
    angle_ = std::fmod(angle_ + kOrbitSpeed * deltaTime, 2 * kPi);
    mSpring.Update(deltaTime);
    Place();
}

void CarrierCopter::LanuchMissile(const Ray& ray) {
    BulletMgr::LaunchMissile(Seat()->Position(), ray);
    mSpring.AddForce(LaunchMissileForce);
    SoundManager::Instance().PlaySound(kMissileLaunchSound);
}

void CarrierCopter::Place() {
    const Vec3 orbit{centre_.x + radius_ * std::cos(angle_), height_, centre_.z + radius_ * std::sin(angle_)};
    node_->SetPosition(orbit + mSpring.Offset());
    // Nose along the orbit, door toward the centre.
    const Vec3 tangent{-std::sin(angle_), 0, std::cos(angle_)};
    node_->SetRotation(LookRotation(tangent));
}

Ref<Node> CarrierCopter::Seat() const { return node_->Get("Seat"); }

/// The gunner sits in the gunship's door and rides along.
void CarrierCopter::ProcessDriver(const Ref<Node>& player) {
    const Ref<Node> seat = node_->Find("Seat");
    if (!seat) return Log::LogError("驾驶节点为空");
    player->SetParent(seat);
    player->SetLocalPosition(Vec3(0));
    player->SetLocalRotation(Quat(1, 0, 0, 0));
    player->SetLocalScale(Vec3(1));
}

Task<> CarrierMgr::CreateCarrier() {
    Live<CarrierCopter>& carrier = Carrier();
    carrier.isDestroy = false;
    carrier.node = co_await LoadActor(carrierPath, carrier.isDestroy);
    if (carrier.node) carrier.actor = std::make_unique<CarrierCopter>(carrier.node);
}

void CarrierMgr::OnBttleStart(const Ref<Node>& level) {
    if (CarrierCopter* carrier = CurCarrier()) carrier->OnBttleStart(level);
}

void CarrierMgr::OnUpdate(float deltaTime) {
    if (CarrierCopter* carrier = CurCarrier()) carrier->Update(deltaTime);
}

void CarrierMgr::DestoryCarrier() { Carrier().Destroy(); }
CarrierCopter* CarrierMgr::CurCarrier() { return Carrier().actor.get(); }

Task<> PVPPlayerMgr::CreatePlayer() {
    Live<PVPPlayer>& player = Player();
    player.isDestroy = false;
    player.node = co_await LoadActor(playerPath, player.isDestroy);
    if (!player.node) co_return;
    player.actor = std::make_unique<PVPPlayer>(player.node, InputData());
    const Ref<Node> muzzle = player.node->Get("GunBase/GunHead/Muzzle");
    if (const Ref<Node> flash = co_await ResHelper::LoadGameObjectAsync(muzzleEffectPath, muzzle, {}, false)) {
        if (player.isDestroy || !player.actor) co_return flash->Destroy();
        player.actor->Weapon().SetMuzzleFlash(flash);
    }
}

void PVPPlayerMgr::OnBttleStart() {
    if (CarrierCopter* carrier = CarrierMgr::CurCarrier(); carrier && Player().node)
        carrier->ProcessDriver(Player().node);
}

void PVPPlayerMgr::OnUpdate() {
    const CarrierCopter* carrier = CarrierMgr::CurCarrier();
    if (PVPPlayer* player = CurPlayer(); player && carrier) player->Update(carrier->Centre());
}

void PVPPlayerMgr::DestoryPlayer() { Player().Destroy(); }

// Whoever heard the old messages stops hearing them.
void PVPPlayerMgr::resetInputData() { CurInput() = std::make_unique<PlayerInputData>(); }

PlayerInputData& PVPPlayerMgr::InputData() { return *CurInput(); }
PVPPlayer* PVPPlayerMgr::CurPlayer() { return Player().actor.get(); }

PlayerInputData& BattlePVPMain::InputData() { return PVPPlayerMgr::InputData(); }
PVPPlayer* BattlePVPMain::CurPlayer() { return PVPPlayerMgr::CurPlayer(); }
CarrierCopter* BattlePVPMain::CurCarrier() { return CarrierMgr::CurCarrier(); }

void BattlePVPMain::IndexLevels() {
    levelDic.clear();
    const Ref<Node> root = Scene::Find("Levels_korb");
    if (!root) throw Error("The demo scene has no Levels_korb");
    for (int level = 1; level <= root->ChildCount(); ++level) {
        if (const Ref<Node> node = root->Find("Level" + std::to_string(level))) levelDic[level] = node;
    }
    for (const auto& [number, node] : levelDic) {
        for (const Ref<Node>& child : node->Get("Buildings")->Children()) {
            const bool main = child->Name().starts_with("Main");
            child->GetOrAddComponent<DamageableBuilding>()->Setup(main, main ? kFortHealth : kOutpostHealth);
            if (child->Name().starts_with("Turret")) child->GetOrAddComponent<FightBuildingTurret>();
            for (const Ref<BoxCollider>& box : child->GetComponentsInChildren<BoxCollider>())
                box->GetNode()->GetOrAddComponent<BuildingCollider>();
        }
    }
}

Task<> BattlePVPMain::OnInit(Args args) {
    nowLevel = 1;
    IndexLevels();
    for (const auto& [number, node] : levelDic) node->SetActive(false);
    ChangeLevel(nowLevel);
    // The gunship first: the gunner takes its seat.
    co_await CarrierMgr::CreateCarrier();
    co_await PVPPlayerMgr::CreatePlayer();
    if (!CurCarrier() || !CurPlayer()) co_return;
    isInit = battleResLoadComplete = true;
    FortressFight = false;
    if (CameraMgr::PVPCamera) CameraMgr::PVPCamera->background = Color::Rgb(0x8FC4EE);
    CameraMgr::PVPFollowTarget.Bind([] { return CurPlayer() ? CurPlayer()->CameraNode() : Ref<Node>(); });
    CarrierMgr::OnBttleStart(GetNowLevelGameobj());
    PVPPlayerMgr::OnBttleStart();
    PhysicsHelper::RefreshPhysicsCollider();
    co_await UIManager::OpenWindow(WindowModel::UIPVPBattleMainKORBView);
    const bool* story = args.empty() ? nullptr : args.Find<bool>(0);
    if (story && *story) co_await UIManager::OpenWindow(WindowModel::StoryPlayView, {kDemoStory});
}

void BattlePVPMain::ChangeLevel(int targetLevel) {
    if (const auto shown = levelDic.find(nowLevel); shown != levelDic.end() && shown->second) {
        shown->second->SetActive(false);
    }
    const auto target = levelDic.find(targetLevel);
    if (target == levelDic.end() || !target->second) return;
    target->second->SetActive(true);
    nowLevel = targetLevel;
}

bool BattlePVPMain::CheckHasResetLevel() { return nowLevel < std::ssize(levelDic); }

Ref<Node> BattlePVPMain::GetNowLevelGameobj() {
    const auto found = levelDic.find(nowLevel);
    return found == levelDic.end() ? Ref<Node>() : found->second;
}

void BattlePVPMain::NoticeFortressStartFight() {
    if (std::exchange(FortressFight, true)) return;
    SoundManager::Instance().PlaySound(kFortressFightSound);
}

void BattlePVPMain::OnUpdate() {
    if (!isInit || !battleResLoadComplete) return;
    CarrierMgr::OnUpdate(Time::DeltaTime());
    PVPPlayerMgr::OnUpdate();
    BulletMgr::OnUpdate(Time::DeltaTime());
}

void BattlePVPMain::OnLateUpdate() {}

void BattlePVPMain::OnDestroy() {
    isInit = false;
    FortressFight = false;
    BattleSceneData::isTrainning = false;
    PhysicsHelper::ClearPhysicsCollider();
    BuildingMgr::ClearAllBuildings();
    CameraMgr::PVPFollowTarget.Bind([] { return Ref<Node>(); });
    PVPPlayerMgr::DestoryPlayer();
    CarrierMgr::DestoryCarrier();
    PVPPlayerMgr::resetInputData();
    BulletMgr::OnBttleStop();
    SoundManager::Instance().StopAllSound();
    UIManager::CloseWindow(WindowModel::UIPVPBattleMainKORBView);
    if (const Ref<Node> scene = Scene::Find("Levels_korb")) scene->Destroy();
    levelDic.clear();
}

}  // namespace wk
