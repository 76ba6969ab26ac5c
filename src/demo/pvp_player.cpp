/*
 * Runs the gunner as a set of components that the player gathers from its node tree and drives
 * through create, start, update, late update and destroy. The components meet through the player:
 * each registers under a type, and they pass work along by its shared values and tries. Touch
 * messages become gun tries, look input and missile tries, which the weapon holder, the camera and
 * the carrier component then take up. CallOnCreate must come before the other steps, since it
 * fills the list they walk.
 */
#include "demo/pvp_player.h"

#include <algorithm>

#include "core/log/log.h"
#include "demo/battle_pvp_main.h"
#include "demo/carrier_copter.h"
#include "demo/player_comp_camera.h"
#include "demo/weapon_gatling.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/template/registry.h"
#include "engine/ui/input.h"

namespace wk {

WK_TEMPLATE_COMPONENT(PVPPlayer, [](PVPPlayer& player, const Attributes& in) {
    in.Read("MissileCoolTime", player.MissileCoolTime);
    in.Read("MissileCount", player.MissileCount);
    in.Read("MissileDamage", player.MissileDamage);
    in.Read("MissileDamageRange", player.MissileDamageRange);
});
WK_TEMPLATE_COMPONENT(PlayerCompInput);
WK_TEMPLATE_COMPONENT(PlayerCompCarrier);
WK_TEMPLATE_COMPONENT(PlayerCompEquip,
                      [](PlayerCompEquip& equip, const Attributes& in) { in.Read("Weapon", equip.mWeapon); });

void PlayerCompBase::RegisterSelf(EPlayerCompType type) {
    if (mPlayer) mPlayer->RegisterComp(type, *this);  // a component outside a player's template has no one to tell
}

void PVPPlayer::CallOnCreate() {
    mHasInit = true;
    comps.clear();
    GetNode()->Visit([this](const Node& node) {
        for (const auto& component : node.ComponentList()) {
            // Components on inactive nodes are left out for good, because the list is built here
            // once. Enabled is not asked here: a disabled component is still created, started and
            // destroyed, and misses only the two update steps while it is off.
            if (auto* comp = dynamic_cast<PlayerCompBase*>(component.get()); comp && node.ActiveInHierarchy())
                comps.emplace_back(comp);
        }
    });
    for (const Ref<PlayerCompBase>& comp : comps) {
        // Set before OnPlayerCreate, because RegisterSelf does nothing without a player.
        // Components later in the list are not registered yet at that point, so lookups of others
        // belong in OnPlayerStart.
        comp->mPlayer = this;
        comp->OnPlayerCreate();
    }
}

void PVPPlayer::CallOnStart() {
    mHasStart = true;
    for (const Ref<PlayerCompBase>& comp : comps) comp->OnPlayerStart();
}

// A component destroyed with its node is passed over here and in the steps below.
void PVPPlayer::CallUpdate() {
    for (const Ref<PlayerCompBase>& comp : comps) {
        if (comp && comp->Enabled()) comp->OnPlayerUpdate();
    }
}

void PVPPlayer::CallLaterUpdate() {
    for (const Ref<PlayerCompBase>& comp : comps) {
        if (comp && comp->Enabled()) comp->OnPlayerLaterUpdate();
    }
}

void PVPPlayer::CallDestory() {
    mHasDestory = true;
    for (const Ref<PlayerCompBase>& comp : comps) {
        if (comp) comp->OnPlayerDestory();
    }
}

void PVPPlayer::RegisterComp(EPlayerCompType type, PlayerCompBase& comp) {
    if (compDict.contains(type)) return Log::LogError("组件注册重复:" + EnumName(type));
    compDict[type] = &comp;
}

// A failed lookup is not remembered, so a getter called too early gives null and works once its
// component has registered. The definition can stay in this file because the four getters below
// are its only users.
template <class T>
T* PVPPlayer::Cached(Ref<T>& cache, EPlayerCompType type) {
    if (!cache) cache = GetComp<T>(type);
    return cache.Get();
}

PlayerCompInput* PVPPlayer::InputComp() { return Cached(_input, EPlayerCompType::Input); }
PlayerCompEquip* PVPPlayer::EquipComp() { return Cached(_equip, EPlayerCompType::Equip); }
PlayerCompCamera* PVPPlayer::Camera() { return Cached(_camera, EPlayerCompType::Camera); }
PlayerCompCarrier* PVPPlayer::Carrier() { return Cached(_carrier, EPlayerCompType::Carrier); }

WeaponGatling* PVPPlayer::Weapon() {
    const PlayerCompEquip* equip = EquipComp();
    return equip && equip->mWeapon ? equip->mWeapon.Get() : nullptr;
}

void PlayerCompInput::OnPlayerStart() {
    PlayerInputData& messages = PVPPlayerMgr::InputData();
    messages.MsgTouchDown.AddListener({this, &PlayerCompInput::onMsgTouchDown});
    messages.MsgTouchUp.AddListener({this, &PlayerCompInput::onMsgTouchUp});
    messages.MsgTouchDrag.AddListener({this, &PlayerCompInput::onMsgTouchDrag});
    messages.MsgMissleDown.AddListener({this, &PlayerCompInput::onMsgMissleDown});
    messages.MsgMissleUp.AddListener({this, &PlayerCompInput::onMsgMissleUp});
}

void PlayerCompInput::onMsgTouchUp() {
    // Ends the hold at once, while mouseUp stays set until the next OnPlayerUpdate has passed the
    // release on.
    mInput.mouseDown = false;
    mInput.mouseUp = true;
}

void PlayerCompInput::onMsgTouchDrag(const PointerEvent& event) {
    // The axes swap because a vertical drag tilts the view and a horizontal one turns it: a delta
    // of (3, -2) is stored as (2, 3).
    mPlayer->TouchDelta.Set({-event.delta.y, event.delta.x});
}

void PlayerCompInput::onMsgMissleDown() { mPlayer->InMissileAim.Set(true); }

void PlayerCompInput::onMsgMissleUp() {
    // Tried before the aim is switched off, so whatever the launch sets going still sees
    // InMissileAim as true. The aim ends even when the try is refused.
    mPlayer->AtmLaunchMissile.Try();
    mPlayer->InMissileAim.Set(false);
}

/// A release and a new press between two frames are passed on as that release and then the new hold, so the new hold
/// fires rather than being taken for a release on every frame until the finger lifts again.
void PlayerCompInput::OnPlayerUpdate() {
    if (mInput.mouseUp) {
        mInput.mouseUp = false;
        mPlayer->UseItem.Try(false, true);
    }
    // Not cleared here, so a held touch makes a try on every update until its release.
    if (mInput.mouseDown) mPlayer->UseItem.Try(true, false);
}

void PlayerCompEquip::OnPlayerCreate() {
    RegisterSelf(EPlayerCompType::Equip);
    if (!mWeapon) return;
    // The weapon gets its player first, so that OnWeaponCreate can rely on it. The holder has
    // registered by then, so even one without a weapon can be found.
    mWeapon->Init(*mPlayer);
    mWeapon->OnWeaponCreate();
}

void PlayerCompEquip::OnPlayerStart() {
    mPlayer->UseItem.SetTryer([this](bool isDown, bool isUp) { return tryUse(isDown, isUp); });
}

void PlayerCompEquip::OnPlayerUpdate() {
    if (mWeapon) mWeapon->OnWeaponUpdate();
}

void PlayerCompEquip::OnPlayerLaterUpdate() {
    if (mWeapon) mWeapon->OnWeaponLateUpdate();
}

void PlayerCompEquip::OnPlayerDestory() {
    if (mWeapon) mWeapon->OnWeaponDestroy();
}

// The weapon is given false in place of isDown, so it can tell a hold from a release by isUp
// alone.
bool PlayerCompEquip::tryUse(bool, bool isUp) { return mWeapon && mWeapon->TryUseOnce(false, isUp); }

Ref<Node> PlayerCompEquip::GetWeaponViewNode() const { return mWeapon ? mWeapon->ViewNode : Ref<Node>(); }

void PlayerCompCarrier::OnPlayerStart() {
    if (CarrierCopter* carrier = CarrierMgr::CurCarrier()) {
        mCarrier = carrier;
        carrier->ProcessDriver(*mPlayer);
    }
    // Set even when there is no carrier; try_LaunchMissile then refuses on the empty mCarrier.
    mPlayer->AtmLaunchMissile.SetTryer([this] { return try_LaunchMissile(); });
}

void PlayerCompCarrier::OnPlayerUpdate() {
    const float remain = mPlayer->MissileCoolRemainTime.Get();
    // Stops at exactly 0: with 0.01 left and a frame of 0.016, the value becomes 0 rather than
    // -0.006. At 0 nothing more is written.
    if (remain > 0) mPlayer->MissileCoolRemainTime.Set(std::max(remain - Time::DeltaTime(), 0.0f));
}

bool PlayerCompCarrier::try_LaunchMissile() {
    if (!mCarrier || mPlayer->MissileCoolRemainTime.Get() > 0) return false;
    // The cool-down starts before the launch, so a try made while the missiles are being sent off
    // is already refused.
    mPlayer->MissileCoolRemainTime.Set(mPlayer->MissileCoolTime);
    mCarrier->LanuchMissile(mPlayer->MissileCount, mPlayer->MissileDamage, mPlayer->MissileDamageRange);
    return true;
}

}  // namespace wk
