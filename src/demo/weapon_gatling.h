#pragma once

#include <string>

#include "demo/spring_comp.h"
#include "engine/scene/component.h"

namespace wk {

class EffectItemBase;
class PVPPlayer;

/// The spinning gun: it spins up, fires at a steady rate while held, and overheats when held too long. Its settings
/// come from the player's template; the weapon holder drives it.
class WeaponGatling : public Component {
public:
    /// The barrels' sound: none, winding up, firing, running down, or wound up and quiet.
    enum class BarrelSound { None, SpinUp, Fire, SpinDown, Charged };

    /// A hold whose tries stop for this long counts as released.
    static constexpr float kUseValidSeconds = 0.3f;
    /// The gauge's step, in real seconds.
    static constexpr float kGaugeStep = 0.1f;
    static constexpr float kFlashSeconds = 0.5f;
    static constexpr float kSpreadDegrees = 1;
    static constexpr float kMaxDistance = 300;

    void Init(PVPPlayer& player);
    void OnWeaponCreate();
    /// One try: true when it fired. `isDown` is not used.
    bool TryUseOnce(bool isDown, bool isUp);
    void OnWeaponUpdate();
    void OnWeaponLateUpdate();
    void OnWeaponDestroy();

    bool InFire() const { return inFire; }
    BarrelSound CurBarrelSound() const { return curBarrelSountIndex; }
    bool IsFlashLit() const { return fireEffectTimer > 0; }
    float CurCapacity() const { return curCapacity; }
    int Shots() const { return shots; }

    Ref<Node> ViewNode;
    Ref<Node> WeaponBaseNode;
    Ref<Node> WeaponHeadNode;
    Ref<Node> BarrelNode;
    Ref<Node> MuzzleNode;
    int damage = 100;
    float FireThreshold = 0.1f;
    float bulletSpeed = 100;
    float ChargeTime = 0.5f;
    float FireValidTime = 0.1f;
    /// Degrees a second, and a second squared for the fall.
    float ChargeReadyRotateSpeed = 300;
    float FireRotateSpeed = 800;
    float RotateDownSpeed = 500;
    bool enableOverload = true;
    float maxCapacity = 8;
    float overloadAddValue = 1;
    float overloadReduceValue = 2;
    float overloadCoolTime = 4;
    ForceModule FireForce;
    std::string muzzleEffectPath = "Assets/Art/EffectNew/Prefabs/Battle/fx_Gatlin_fire.prefab";

private:
    void Fire();
    void FireOneBullet();
    /// Not firing and not winding up.
    void StopUse();
    void UpdateSpin(float deltaTime);
    void SetBarrelSound(BarrelSound sound);
    void ShowMuzzleFlash(bool show);
    void OnOverloadTick();
    void PublishOverload();

    Ref<PVPPlayer> mPlayer;
    Ref<SpringComp> mSpring;
    float m_NextTimeCanUse = 0;
    float fireEffectTimer = 0;
    std::shared_ptr<EffectItemBase> muzzleEffect;
    float curRotateSpeed = 0;
    float curChargeTime = 0;
    bool inFire = false;
    bool inChargeWithFire = false;
    float useValidTimer = 0;
    float curCapacity = 0;
    float curFireValidTime = 0;
    float curOverloadCollTime = 0;
    bool firedSinceTick = false;
    int loopTimerId = -1;
    float barrelRotateSpeed = 0;
    float curBarrelRotateSpeed = 0;
    int curBarrelSoundId = 0;
    BarrelSound curBarrelSountIndex = BarrelSound::None;
    int shots = 0;
};

}  // namespace wk
