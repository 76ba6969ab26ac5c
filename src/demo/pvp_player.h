#pragma once

#include <map>
#include <vector>

#include "core/util/observers.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wk {

class CarrierCopter;
class PVPPlayer;
class PlayerCompCamera;
class PlayerCompCarrier;
class PlayerCompEquip;
class PlayerCompInput;
class WeaponGatling;
struct PointerEvent;

WK_ENUM(EPlayerCompType, Input = 0, Camera = 1, Equip = 2, Carrier = 3);

/// A part of the gunner's behaviour, placed on the player's template. The player calls its steps in template order.
class PlayerCompBase : public Component {
public:
    virtual void OnPlayerCreate() {}
    virtual void OnPlayerStart() {}
    virtual void OnPlayerUpdate() {}
    virtual void OnPlayerLaterUpdate() {}
    virtual void OnPlayerDestory() {}

    void RegisterSelf(EPlayerCompType type);

    Ref<PVPPlayer> mPlayer;
};

/// The messages from the battle window to the gunner. A run gets fresh ones, so nothing of the last one hears them.
struct PlayerInputData {
    Message<> MsgTouchDown;
    Message<> MsgTouchUp;
    Message<PointerEvent> MsgTouchDrag;
    Message<> MsgMissleUp;
    Message<> MsgMissleDown;
};

/// The gunner of the helicopter demo: a registry of its components and the values that the battle window watches.
class PVPPlayer : public Component {
public:
    void CallOnCreate();
    void CallOnStart();
    void CallUpdate();
    void CallLaterUpdate();
    void CallDestory();

    /// The first of a type stays registered; a second one is reported.
    void RegisterComp(EPlayerCompType type, PlayerCompBase& comp);
    /// The component registered under the type when it is a `T`, else none.
    template <class T>
    T* GetComp(EPlayerCompType type) const {
        const auto found = compDict.find(type);
        return found == compDict.end() || !found->second ? nullptr : dynamic_cast<T*>(found->second.Get());
    }

    /// Each looks its component up until it has found one, and keeps it.
    PlayerCompInput* InputComp();
    PlayerCompEquip* EquipComp();
    PlayerCompCamera* Camera();
    PlayerCompCarrier* Carrier();
    /// The gun that the weapon holder carries, or none.
    WeaponGatling* Weapon();

    bool mHasInit = false;
    bool mHasStart = false;
    bool mHasDestory = false;

    /// The look input of this frame in screen units: x is minus the vertical drag, y the horizontal drag.
    Value<Vec2> TouchDelta;
    /// Gun tries: (isDown, isUp).
    Attempt<bool, bool> UseItem;
    Value<bool> InMissileAim{false};
    Value<bool> EnableOverLoad{false};
    Value<bool> OverloadActive{false};
    /// The gauge, from 0 to 1.
    Value<float> OverloadPercent{0};
    Value<float> OverloadCoolTime{0};
    /// Once a gun shot.
    Message<> MsgGunFire;

    float MissileCoolTime = 5;
    int MissileCount = 6;
    int MissileDamage = 100;
    float MissileDamageRange = 10;
    Value<float> MissileCoolRemainTime{0};
    Attempt<> AtmLaunchMissile;

private:
    template <class T>
    T* Cached(Ref<T>& cache, EPlayerCompType type);

    std::map<EPlayerCompType, Ref<PlayerCompBase>> compDict;
    std::vector<Ref<PlayerCompBase>> comps;
    Ref<PlayerCompInput> _input;
    Ref<PlayerCompEquip> _equip;
    Ref<PlayerCompCamera> _camera;
    Ref<PlayerCompCarrier> _carrier;
};

/// Turns the window's touches into gun tries, looks and salvos.
class PlayerCompInput : public PlayerCompBase {
public:
    struct InputData {
        bool mouseDown = false;
        bool mouseUp = false;
    };

    void OnPlayerCreate() override { RegisterSelf(EPlayerCompType::Input); }
    void OnPlayerStart() override;
    void OnPlayerUpdate() override;

    void onMsgTouchDown() { mInput.mouseDown = true; }
    void onMsgTouchUp();
    void onMsgTouchDrag(const PointerEvent& event);
    void onMsgMissleDown();
    void onMsgMissleUp();

    const InputData& Input() const { return mInput; }

private:
    InputData mInput;
};

/// Holds the gun and passes it the gunner's tries and frames.
class PlayerCompEquip : public PlayerCompBase {
public:
    void OnPlayerCreate() override;
    void OnPlayerStart() override;
    void OnPlayerUpdate() override;
    void OnPlayerLaterUpdate() override;
    void OnPlayerDestory() override;

    bool tryUse(bool isDown, bool isUp);
    Ref<Node> GetWeaponViewNode() const;

    Ref<WeaponGatling> mWeapon;
};

/// Ties the gunner to the gunship: the seat, and the salvos with their cool-down.
class PlayerCompCarrier : public PlayerCompBase {
public:
    void OnPlayerCreate() override { RegisterSelf(EPlayerCompType::Carrier); }
    void OnPlayerStart() override;
    void OnPlayerUpdate() override;

    bool try_LaunchMissile();

    Ref<CarrierCopter> mCarrier;
};

}  // namespace wk
