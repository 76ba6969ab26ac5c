#pragma once

#include <array>
#include <memory>
#include <memory_resource>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/buffs/buff_id.h"
#include "battle/skills/skill_id.h"
#include "engine/base/error.h"

namespace wk {

class BuffBase;
class BuffAddImmuneControl;
class BuffAlarmFlash;
class BuffAvoid;
class BuffDmgeAbsorbReover;
class BuffDmgeDecrease;
class BuffDoubleEdgedDmge;
class BuffEnergyShield;
class BuffImmuneDebuff;
class BuffIntercept;
class BuffLayerReduceDmge;
class BuffResist;
class BuffResistDebuff;
class BuffShield;
class DebuffBackHome;
class DebuffFreeze;
class DebuffIgnite;
class DebuffParalysis;
class DebuffPull;
class DebuffRepel;
class DebuffStun;
class DebuffVulnerability;
class DebuffWeakness;

enum class AddBuffSourceType { None, Skill };

/// Where a buff comes from. A small value, passed by value, so there is no `buffParamsPool` to take one from and no
/// `OnFree` to clear it.
struct TryAddBuffParams {
    /// Passes the monster's list of immunities, but none of its other protections.
    bool isIgnoreImmune = false;
    AddBuffSourceType addBuffSourceType = AddBuffSourceType::None;
    SkillItemID fromSkillItemId{};
    Player* sourcePlayer = nullptr;  ///< Null for a monster's own buffs.
};

/// A view of any kind's parameter record, for the length of one call. The record's `kBuffID` names the kind.
class BuffArgs {
public:
    template <class Data>
    BuffArgs(const Data& data) : buffID_(Data::kBuffID), data_(&data) {}

    BuffID buffID() const { return buffID_; }
    /// Throws when the record is of another kind.
    template <class Data>
    const Data& As() const {
        if (buffID_ != Data::kBuffID) throw Error("buff record of the wrong kind");
        return *static_cast<const Data*>(data_);
    }

private:
    BuffID buffID_;
    const void* data_;
};

/// The buffs and debuffs that one monster carries, at most one of each kind.
class BuffComp {
public:
    /// What buffs and their lists are made from: monsters come and go many times a frame, each with buffs of its own.
    /// Only the memory is pooled, and it keeps what the most buffs at once took: one pool for all, in place of a
    /// `buffCompPool` and a pool for each kind: `buffResistPool`, `buffSnapPool`, `buffImmuneDebuffPool`,
    /// `buffHpReplyPool`, `buffInterceptPool`, `buffAvoidPool`, `buffRagePool`, `buffShieldPool`,
    /// `buffResistDebuffPool`, `buffDeathSplitPool`, `buffEnergyShieldPool`, `buffHatchPool`,
    /// `buffLayerReduceDmgePool`, `buffIceBlockPool`, `buffBeDmgeSpawnMonsPool`, `buffBeDmgeSpawnShieldPool`,
    /// `buffRampagePool`, `buffFastPool`, `buffBeDmgeReplyHpPool`, `buffDmgeDecreasePool`, `buffDmgeAbsorbRecoverPool`,
    /// `buffIgnoreByHeroPool`, `buffDoubleEdgedPool`, `buffAlarmFlashPool`, `buffAddImmuneControlPool`,
    /// `debuffIgnitePool`, `debuffFreezePool`, `debuffFrostbitePool`, `debuffParalysisPool`, `debuffMagneticFieldPool`,
    /// `debuffStunPool`, `debuffVulnerabilityPool`, `debuffRepelPool`, `debuffCommonSlowDownPool`,
    /// `debuffWeaknessPool`, `debuffPullPool` and `debuffBackHomePool`.
    static std::pmr::memory_resource& Memory();

    void OnInit(Monster& owner) { mons = &owner; }
    void OnUpdate();
    void OnDestroy();

    /// `TryAddBuff(StunData{1, 2.f}, params)`. Applying a kind again merges the records. Null when refused.
    BuffBase* TryAddBuff(BuffArgs record, TryAddBuffParams params = {});
    void RemoveBuff(BuffID buffID);
    bool IsHaveBuff(BuffID buffID) const { return Find(buffID) != nullptr; }
    // The instance of each kind that the hits, the moves and the other buffs read; null when the monster does not
    // carry it. The pointer is for use on the spot.
    BuffResistDebuff* curBuffResistDebuff() const;
    BuffImmuneDebuff* curBuffImmuneDebuff() const;
    BuffShield* curBuffShield() const;
    DebuffBackHome* curDebuffBackHome() const;
    DebuffVulnerability* curDebuffVulnerability() const;
    BuffResist* curBuffResist() const;
    BuffDoubleEdgedDmge* curBuffDoubleEdgedDmge() const;
    DebuffParalysis* curDebuffParalysis() const;
    BuffAlarmFlash* curBuffAlarmFlash() const;
    BuffAddImmuneControl* curBuffAddImmuneControl() const;
    DebuffStun* curDebuffStun() const;
    DebuffRepel* curDebuffRepel() const;
    DebuffPull* curDebuffPull() const;
    DebuffWeakness* curDebuffWeakness() const;
    BuffAvoid* curBuffAvoid() const;
    BuffEnergyShield* curBuffEnergyShield() const;
    BuffLayerReduceDmge* curBuffLayerReduceDmge() const;
    DebuffIgnite* curDebuffIgnite() const;
    DebuffFreeze* curDebuffFreeze() const;
    BuffIntercept* curBuffIntercept() const;
    BuffDmgeDecrease* curBuffDmgeDecrease() const;
    BuffDmgeAbsorbReover* curBuffDmgeAbsorbReover() const;
    /// The longest that a paralysis, freeze or stun will still last.
    float GetHardControlMaxTime() const;

    // While either is set, no hit hurts the monster.
    /// The rage needs no `curBuffRage` reference: the hits and the debuffs ask for this flag alone.
    bool isRageActive = false;
    bool isIceBlockActive = false;

private:
    BuffBase* Find(BuffID buffID) const {
        const int index = BuffHelper::IndexOf(buffID);
        return index < 0 ? nullptr : buffDict[index];
    }
    template <class Kind>
    Kind* Get() const {
        return static_cast<Kind*>(Find(Kind::kBuffID));
    }
    /// Also lets the buffs that answer debuffs see this one.
    bool Admits(BuffID debuff, const TryAddBuffParams& params) const;
    BuffBase* Create(BuffID buffID);

    Monster* mons = nullptr;
    /// In the order they came.
    std::pmr::vector<std::shared_ptr<BuffBase>> buffList{&Memory()};
    /// The same, by kind.
    std::array<BuffBase*, BuffHelper::kKinds> buffDict{};
};

}  // namespace wk
