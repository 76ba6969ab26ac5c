#include "demo/weapon_gatling.h"

#include <algorithm>
#include <cmath>

#include "core/effect/effect_helper.h"
#include "core/scene/camera_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timer_mgr.h"
#include "demo/battle_pvp_main.h"
#include "demo/bullet_mgr.h"
#include "demo/pvp_player.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

/// The barrels' sounds, by `WeaponGatling::BarrelSound`; none for none and for wound up.
constexpr int kBarrelSounds[] = {0, 30020, 30026, 30021, 0};
constexpr int kOverloadSound = 30025;

void ReadGatling(WeaponGatling& gun, const Attributes& in) {
    in.Read("ViewNode", gun.ViewNode);
    in.Read("WeaponBaseNode", gun.WeaponBaseNode);
    in.Read("WeaponHeadNode", gun.WeaponHeadNode);
    in.Read("BarrelNode", gun.BarrelNode);
    in.Read("MuzzleNode", gun.MuzzleNode);
    in.Read("damage", gun.damage);
    in.Read("FireThreshold", gun.FireThreshold);
    in.Read("bulletSpeed", gun.bulletSpeed);
    in.Read("ChargeTime", gun.ChargeTime);
    in.Read("FireValidTime", gun.FireValidTime);
    in.Read("ChargeReadyRotateSpeed", gun.ChargeReadyRotateSpeed);
    in.Read("FireRotateSpeed", gun.FireRotateSpeed);
    in.Read("RotateDownSpeed", gun.RotateDownSpeed);
    in.Read("enableOverload", gun.enableOverload);
    in.Read("maxCapacity", gun.maxCapacity);
    in.Read("overloadAddValue", gun.overloadAddValue);
    in.Read("overloadReduceValue", gun.overloadReduceValue);
    in.Read("overloadCoolTime", gun.overloadCoolTime);
    in.Read("muzzleEffectPath", gun.muzzleEffectPath);
    ForceModule::Read(in, "FireForce", gun.FireForce);
}

}  // namespace

WK_TEMPLATE_COMPONENT(WeaponGatling, ReadGatling);

Ray CenterScreenRay() {
    const Vec2 centre{std::trunc(Screen::width / 2.0f), std::trunc(Screen::height / 2.0f)};
    // Before the demo's camera exists (or after its stop) a shot still needs a ray: it goes straight ahead.
    return CameraMgr::PVPCamera ? CameraMgr::PVPCamera->ScreenPointToRay(centre) : Ray{Vec3(0), kForward};
}

void WeaponGatling::Init(PVPPlayer& player) {
    mPlayer = &player;
    mSpring = GetNode()->GetComponent<SpringComp>();
}

void WeaponGatling::OnWeaponCreate() {
    curBarrelRotateSpeed = 0;
    if (!enableOverload) return;
    PublishOverload();
    mPlayer->EnableOverLoad.Set(true);
    mPlayer->OverloadActive.Set(curOverloadCollTime > 0);
    mPlayer->OverloadCoolTime.Set(curOverloadCollTime);
    loopTimerId = TimerMgr::AddUnscale(kGaugeStep, {this, [this] { OnOverloadTick(); }}, true, kGaugeStep);
}

bool WeaponGatling::TryUseOnce(bool, bool isUp) {
    useValidTimer = kUseValidSeconds;
    if (isUp) {
        // A release while winding up leaves the barrels winding: the next press fires at once.
        StopUse();
        SetBarrelSound(BarrelSound::SpinDown);
        return false;
    }
    if (curOverloadCollTime > 0) return false;
    if (curChargeTime < ChargeTime) {
        inChargeWithFire = true;
        return false;
    }
    inChargeWithFire = false;
    const auto now = static_cast<float>(Time::Now());
    // A shot due within half a frame is not put off to the next one.
    if (now < m_NextTimeCanUse && m_NextTimeCanUse - now >= Time::DeltaTime() / 2) return false;
    Fire();
    m_NextTimeCanUse = now + FireThreshold;
    return true;
}

void WeaponGatling::StopUse() {
    inFire = false;
    curFireValidTime = 0;
    useValidTimer = 0;
    curChargeTime = 0;
}

void WeaponGatling::Fire() {
    inFire = true;
    ++shots;
    fireEffectTimer = kFlashSeconds;
    FireOneBullet();
    SetBarrelSound(BarrelSound::Fire);
    if (mSpring) mSpring->AddSpringForceBase(FireForce);  // a gun mounted without its spring does not sway
    if (enableOverload) curFireValidTime = FireValidTime;
    firedSinceTick = true;
    mPlayer->MsgGunFire.Send();
}

void WeaponGatling::FireOneBullet() {
    BulletMgr::FireBullet({.isHero = true,
                           .damage = damage,
                           .diffusion = kSpreadDegrees,
                           .flySpeed = bulletSpeed,
                           .maxDistance = kMaxDistance,
                           .startPos = MuzzleNode->Position(),
                           .ray = CenterScreenRay()});
    BattlePVPMain::NoticeFortressStartFight();
}

void WeaponGatling::OnWeaponUpdate() {
    const float deltaTime = Time::DeltaTime();
    if (useValidTimer > 0 && (useValidTimer -= deltaTime) <= 0) StopUse();
    UpdateSpin(deltaTime);
    if (enableOverload && curFireValidTime > 0) curFireValidTime -= deltaTime;
    curBarrelRotateSpeed += (barrelRotateSpeed - curBarrelRotateSpeed) * std::clamp(deltaTime * 30, 0.0f, 1.0f);
    // The nodes come from the player's template; a gun drawn without a barrel still spins up and fires.
    if (curBarrelRotateSpeed > 0 && BarrelNode) {
        BarrelNode->SetLocalRotation(BarrelNode->LocalRotation() * AngleAxis(-curBarrelRotateSpeed * deltaTime, kUp));
    }
}

void WeaponGatling::UpdateSpin(float deltaTime) {
    if (inFire) {
        curRotateSpeed = FireRotateSpeed;
    } else if (inChargeWithFire && curChargeTime < ChargeTime) {
        if (curChargeTime <= 0) SetBarrelSound(BarrelSound::SpinUp);
        curRotateSpeed = std::min(curRotateSpeed + deltaTime * FireRotateSpeed / ChargeTime, FireRotateSpeed);
        curChargeTime += deltaTime;
        if (curChargeTime >= ChargeTime) SetBarrelSound(BarrelSound::Charged);
    } else if (inChargeWithFire) {
        curRotateSpeed = ChargeReadyRotateSpeed;
    } else {
        curChargeTime = 0;
        if (curRotateSpeed > 0) SetBarrelSound(BarrelSound::SpinDown);
        curRotateSpeed = std::max(curRotateSpeed - deltaTime * RotateDownSpeed, 0.0f);
    }
    barrelRotateSpeed = curRotateSpeed;
}

void WeaponGatling::OnWeaponLateUpdate() {
    if (fireEffectTimer > 0) fireEffectTimer -= Time::DeltaTime();
    ShowMuzzleFlash(fireEffectTimer > 0);
}

/// The flash is made once, under the muzzle, and then only shown and hidden.
void WeaponGatling::ShowMuzzleFlash(bool show) {
    // A template without its muzzle shows no flash rather than one at the scene's origin.
    if (!muzzleEffect && show && MuzzleNode) {
        muzzleEffect = EffectHelper::PlayEffectByFull(muzzleEffectPath, {.parent = MuzzleNode});
        return;
    }
    if (muzzleEffect && muzzleEffect->EffectObj()) muzzleEffect->EffectObj()->SetActive(show);
}

void WeaponGatling::SetBarrelSound(BarrelSound sound) {
    if (sound == curBarrelSountIndex) return;
    SoundManager& sounds = SoundManager::Instance();
    if (curBarrelSoundId != 0) sounds.StopSound(std::exchange(curBarrelSoundId, 0));
    curBarrelSountIndex = sound;
    if (const int id = kBarrelSounds[static_cast<int>(sound)]; id != 0) curBarrelSoundId = sounds.PlaySound(id);
}

/// A shot since the last step counts as firing too: with shots and steps on the same period, the shot's window can
/// otherwise close just before every step, and the gauge would never fill under steady fire.
void WeaponGatling::OnOverloadTick() {
    if (!enableOverload) return;
    const bool fired = std::exchange(firedSinceTick, false) || curFireValidTime > 0;
    if (curOverloadCollTime > 0) {
        // The gauge shows full through the pause and empties at its end.
        curOverloadCollTime -= kGaugeStep;
        if (curOverloadCollTime <= 0) {
            mPlayer->OverloadActive.Set(false);
            curCapacity = 0;
        }
        mPlayer->OverloadCoolTime.Set(curOverloadCollTime);
    } else if (curCapacity >= maxCapacity) {
        StopUse();
        inChargeWithFire = false;
        curOverloadCollTime = overloadCoolTime;
        // Ahead of the switch, which shows the time: else the pause's first tenth reads the last pause's end, 0s.
        mPlayer->OverloadCoolTime.Set(curOverloadCollTime);
        mPlayer->OverloadActive.Set(true);
        SoundManager::Instance().PlaySound(kOverloadSound);
    } else if (fired) {
        curCapacity += overloadAddValue * kGaugeStep;
    } else if (curCapacity > 0) {
        curCapacity -= overloadReduceValue * kGaugeStep;
    }
    PublishOverload();
}

// A gauge of no capacity reads empty rather than dividing by zero.
void WeaponGatling::PublishOverload() { mPlayer->OverloadPercent.Set(maxCapacity > 0 ? curCapacity / maxCapacity : 0); }

void WeaponGatling::OnWeaponDestroy() {
    SetBarrelSound(BarrelSound::None);
    StopUse();
    if (enableOverload) {
        mPlayer->EnableOverLoad.Set(false);
        mPlayer->OverloadActive.Set(false);
        mPlayer->OverloadPercent.Set(0);
    }
    if (loopTimerId >= 0) TimerMgr::Remove(std::exchange(loopTimerId, -1));
}

}  // namespace wk
