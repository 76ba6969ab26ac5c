#pragma once

#include <memory>
#include <set>
#include <string>

#include "battle/actors/pooled_instance.h"
#include "battle/battle_fwd.h"
#include "battle/skills/skill_id.h"

namespace wk::Configs {
struct GuardConfigItem;
}  // namespace wk::Configs

namespace wk {

class Animator;

enum class PlayerCharacterDisplayType { None, Solider, Gatling, Guard, HeroMax, Mercenary, Max };

/// One figure on the wall. Figures live in a space of their own, which the hero camera draws over the map.
class PlayerCharacterDisplay {
public:
    /// Where on the map its shots start, and how they are turned.
    Vec3 castSkillPoint() const;
    Quat avatarRot() const;

    /// Puts it over a point of the map.
    void StandAt(Vec3 mapPos) const;
    void PlayFire() const;

    PlayerCharacterDisplayType heroCharacterType = PlayerCharacterDisplayType::None;
    Ref<Node> trans;
    /// Turns towards targets.
    Ref<Node> rotTrans;
    /// Where shots start: once a gun is held, its muzzle (the `weaponTrans`).
    Ref<Node> castSkillTrans;
    /// The gatling's pivot.
    Ref<Node> castSkillRotTrans;
    Ref<Animator> animator;

protected:
    static void Aim(const Ref<Node>& node, const Monster& mons);
    /// Loads a part at its parent's origin, on the figure's layer. False when the figure was destroyed meanwhile.
    Task<bool> Attach(PooledInstance* part, std::string path, Ref<Node> parent);
    /// Puts a gun into the body's hands, the task of a `_heroSoliderShow` (its `_weaponItem` is read in place); shots
    /// then start at its muzzle.
    Task<bool> Arm(int weaponId);
    void ReleaseParts();

    /// The body (a mercenary's `_mercenaryObj`, which `GetMercenaryObj` would give), its gun and its star effect. Each
    /// keeps its own path: the `_resPath`, `_weaponRes` and `_fxResPath`.
    PooledInstance _insObj, weaponObj, _fxInsObj;
    bool _isDestroy = false;
};

/// The soldier, the gatling or the guard of a hero.
class HeroCharacterDisplay : public PlayerCharacterDisplay {
public:
    /// `avatarObj` is the `parentTrans`, which only the set-up reads.
    Task<> OnInit(Ref<Node> avatarObj, PlayerCharacterDisplayType type, CharacterDataPtr record);
    void OnDestroy();

    bool Owns(SkillID skill) const { return ownerSkills.contains(skill); }
    /// The display's `enable`: its node is active.
    bool IsShown() const { return trans->ActiveSelf(); }
    /// Seats the soldier on this guard, if it is one that carries a rider.
    void SetBeRidden(HeroCharacterDisplay& solider);
    bool IsRiding() const { return _rideLinkDisplay != nullptr; }
    /// A rider turns together with its mount; a guard on its own does not turn.
    void AimAt(const Monster& mons) const;
    /// Takes a rider back off its mount.
    void ClearRide();

private:
    Task<> LoadSolider(CharacterDataPtr record);
    Task<> LoadGuard(CharacterDataPtr record);
    void FindSeat(const Configs::GuardConfigItem& guard);
    void CollectOwnedSkills();

    Ref<Node> displayRoot, fxRoot;
    std::set<SkillID> ownerSkills;
    /// Set on a guard that carries the soldier: its `_needBeRidden`.
    Ref<Node> _beRiddenRoot;
    Vec3 _beRiddenPos{0};
    /// The mount of a seated soldier. It stands for the `_rideState` (`HeroCharacterDisplay::ERideStatus`): set, the
    /// soldier is in `Ride`; the mount, in `BeRidden`, needs no mark, as only the rider turns and is laid out.
    const HeroCharacterDisplay* _rideLinkDisplay = nullptr;
};

/// A mercenary's only figure.
class MercenaryCharacterDisplay : public PlayerCharacterDisplay {
public:
    /// Throws when the mercenary has no row.
    Task<> OnInit(Ref<Node> avatarObj, CharacterDataPtr record);
    void OnDestroy() {
        ReleaseParts();
        isHaveWeapon = false;
    }

    void AimAt(const Monster& mons) const { Aim(_insObj.Get(), mons); }

    bool isHaveWeapon = false;
};

}  // namespace wk
