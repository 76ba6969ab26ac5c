#pragma once

#include <map>

#include "core/args.h"
#include "core/event.h"
#include "engine/base/math.h"
#include "engine/task/task.h"

namespace wk {

class Node;
struct PointerEvent;

/// The messages between the demo's battle window and its player. A run gets fresh ones.
struct PlayerInputData {
    bool touchDown = false;
    /// A release that the player has not handled yet.
    bool mouseUp = false;
    Vec2 drag{0};
    bool missileDown = false;
    /// A release of the missile button that the player has not handled yet.
    bool missileUp = false;
    /// Each shot, for the crosshair's kick.
    Signal<> MsgGunFire;

    void MsgTouchDown();
    void MsgTouchUp();
    void MsgTouchDrag(const PointerEvent& event);
    void MsgMissleDown() { missileDown = true; }
    void MsgMissleUp();
};

/// The gunship's missiles: a salvo fanned out on curved paths to where the crosshair points, each bursting there.
class BulletMgr {
public:
    static constexpr int MissileCount = 6;
    static constexpr int MissileDamage = 100;
    static constexpr float MissileDamageRange = 10;
    static constexpr float flySpeed = 60;
    /// How far a salvo that meets nothing flies.
    static constexpr float maxDistance = 300;

    /// How far a round that meets nothing flies.
    static constexpr float bulletMaxDistance = 300;

    /// A gun round: aimed by a ray test now, it flies at its speed and does its damage where it lands.
    static void FireBullet(Vec3 startPos, const Ray& ray, int damage, float speed);
    static void LaunchMissile(Vec3 startPos, const Ray& ray);
    /// Flies the rounds by a frame.
    static void OnUpdate(float deltaTime);
    static void OnBttleStop();
    static int InFlight();
    static int BulletsInFlight();
};

/// The spinning gun: it spins up, fires at a steady rate while held, and overheats when held too long. The player
/// tries it every frame that the touch is held and once at the release.
class WeaponGatling {
public:
    static constexpr int damage = 100;
    static constexpr float FireThreshold = 0.1f;
    static constexpr float ChargeTime = 0.5f;
    static constexpr float FireValidTime = 0.1f;
    /// Degrees a second, and a second squared for the fall.
    static constexpr float ChargeReadyRotateSpeed = 300;
    static constexpr float FireRotateSpeed = 800;
    static constexpr float RotateDownSpeed = 500;
    static constexpr float maxCapacity = 8;
    static constexpr float overloadAddValue = 1;
    static constexpr float overloadReduceValue = 2;
    static constexpr float overloadCoolTime = 4;
    static constexpr float bulletSpeed = 100;
    /// How long the muzzle flash stays lit after a shot.
    static constexpr float kFlashSeconds = 0.5f;
    /// A hold whose tries stop for this long counts as released.
    static constexpr float kUseValidSeconds = 0.3f;
    /// The gauge's step, in real seconds.
    static constexpr float kGaugeStep = 0.1f;

    /// The barrels' sound: none, winding up, firing, running down, or wound up and quiet.
    enum class BarrelSound { None, SpinUp, Fire, SpinDown, Charged };

    explicit WeaponGatling(Ref<Node> root);
    /// The flash at the muzzle, made once and then only lit and put out.
    void SetMuzzleFlash(Ref<Node> flash);
    /// One try: true when it fired.
    bool TryUseOnce(bool isDown, bool isUp, float now, float frameTime);
    void Update(float deltaTime);
    /// One step of the gauge.
    void UpdateOverload();

    float OverloadPercent() const { return curCapacity_ / maxCapacity; }
    bool OverloadActive() const { return curOverloadCollTime_ > 0; }
    float OverloadCoolTime() const { return curOverloadCollTime_; }
    bool InFire() const { return inFire_; }
    int Shots() const { return shots_; }
    BarrelSound CurBarrelSound() const { return barrelSound_; }
    bool IsFlashLit() const { return fireEffectTimer_ > 0; }

private:
    void Fire();
    /// Not firing and not winding up.
    void StopUse();
    void UpdateSpin(float deltaTime);
    void SetBarrelSound(BarrelSound sound);
    void UpdateMuzzleFlash(float deltaTime);

    Ref<Node> barrel_;
    Ref<Node> muzzle_;
    Ref<Node> muzzleFlash_;
    float fireEffectTimer_ = 0;
    BarrelSound barrelSound_ = BarrelSound::None;
    int barrelSoundHandle_ = 0;
    bool inFire_ = false;
    bool inChargeWithFire_ = false;
    float useValidTimer_ = 0;
    float curChargeTime_ = 0;
    float nextTimeCanUse_ = 0;
    float curRotateSpeed_ = 0;
    float curBarrelRotateSpeed_ = 0;
    float curCapacity_ = 0;
    float curFireValidTime_ = 0;
    float curOverloadCollTime_ = 0;
    int shots_ = 0;
};

/// A damped spring stepped at a fixed rate: the gunner's sway in the gunship, kicked by each shot.
class SpringComp {
public:
    static constexpr float kStep = 0.02f;
    /// Steps a frame at most, so that a long frame does not run away.
    static constexpr int kMaxSteps = 5;
    static constexpr float stiffness = 120;
    static constexpr float damping = 12;
    /// How far the idle sway reaches, and how fast it wanders.
    static constexpr float noiseAmplitude = 0.06f;
    static constexpr float noiseSpeed = 0.35f;

    void AddForce(Vec3 push) { velocity_ += push; }
    /// Runs the whole steps that the frame's time holds.
    void Update(float deltaTime);
    Vec3 Offset() const { return offset_; }

private:
    void FixedStep();

    Vec3 offset_{0};
    Vec3 velocity_{0};
    float accumulator_ = 0;
    float clock_ = 0;
};

/// Smooth noise of one variable in about [-1, 1]: the same run for the same input.
float SmoothNoise(float x);

/// The gunner: a look that follows the drags, within limits, and the gun under it.
class PVPPlayer {
public:
    static constexpr float kYawLimit = 70;
    static constexpr float kPitchLow = -55;
    static constexpr float kPitchHigh = 15;
    /// Degrees a design unit of drag.
    static constexpr float kLookPerUnit = 0.08f;

    PVPPlayer(Ref<Node> node, PlayerInputData& input);
    void Update(Vec3 lookCentre);
    Ref<Node> CameraNode() const;
    WeaponGatling& Weapon() { return weapon_; }
    bool InMissileAim() const { return input_.missileDown; }
    float MissileCoolRemainTime() const { return missileCoolRemain_; }

    static constexpr float MissileCoolTime = 5;

private:
    void HandleInput();

    Ref<Node> node_;
    PlayerInputData& input_;
    WeaponGatling weapon_;
    float yaw_ = 0;
    float pitch_ = -20;
    float gaugeClock_ = 0;
    float missileCoolRemain_ = 0;
    SpringComp spring_;
    int shotsSeen_ = 0;
};

/// The gunship: it circles the shown level's centre, with the gunner in its door.
class CarrierCopter {
public:
    /// Radians a second.
    static constexpr float kOrbitSpeed = 0.2f;

    /// The ship's kick at each gun shot and at each salvo.
    static constexpr Vec3 FireForce{0, 0.08f, 0};
    static constexpr Vec3 LaunchMissileForce{0, -0.6f, 0};

    explicit CarrierCopter(Ref<Node> node) : node_(std::move(node)) {}
    /// Takes its orbit from the level's "CarrierInfoNode".
    void OnBttleStart(const Ref<Node>& level);
    void Update(float deltaTime);
    /// A salvo from the ship's side along the ray, with its kick and sound.
    void LanuchMissile(const Ray& ray);
    /// Seats the gunner's object in the door.
    void ProcessDriver(const Ref<Node>& player);
    /// A gun shot shakes the ship a little.
    void OnGunFire() { mSpring.AddForce(FireForce); }
    Vec3 Centre() const { return centre_; }
    Ref<Node> Seat() const;
    float Angle() const { return angle_; }
    Vec3 Sway() const { return mSpring.Offset(); }

private:
    void Place();

    Ref<Node> node_;
    SpringComp mSpring;
    Vec3 centre_{0};
    float radius_ = 30;
    float height_ = 18;
    float angle_ = 0;
};

/// Makes, drives and ends the gunship of a run.
class CarrierMgr {
public:
    static Task<> CreateCarrier();
    static void OnBttleStart(const Ref<Node>& level);
    static void OnUpdate(float deltaTime);
    static void DestoryCarrier();
    static CarrierCopter* CurCarrier();
};

/// Makes, drives and ends the gunner of a run, and owns the messages from the battle window to it.
class PVPPlayerMgr {
public:
    static Task<> CreatePlayer();
    static void OnBttleStart();
    static void OnUpdate();
    static void DestoryPlayer();
    /// A run gets fresh messages, so nothing of the last one is called.
    static void resetInputData();
    static PlayerInputData& InputData();
    static PVPPlayer* CurPlayer();
};

/// One run of the helicopter demo: its levels, the gunship and its gunner, and their frame.
class BattlePVPMain {
public:
    static inline bool isInit = false;
    static inline bool battleResLoadComplete = false;
    static inline bool FortressFight = false;
    static inline int nowLevel = 1;

    static Task<> OnInit(Args args);
    static void OnUpdate();
    static void OnLateUpdate();
    static void OnDestroy();

    static void ChangeLevel(int targetLevel);
    static void ChangeToNextLevel() { ChangeLevel(nowLevel + 1); }
    static bool CheckHasResetLevel();
    static Ref<Node> GetNowLevelGameobj();
    static void NoticeFortressStartFight();

    static PlayerInputData& InputData();
    static PVPPlayer* CurPlayer();
    static CarrierCopter* CurCarrier();

private:
    static void IndexLevels();
};

}  // namespace wk
