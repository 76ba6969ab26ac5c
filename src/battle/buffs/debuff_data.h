#pragma once

#include "battle/buffs/buff_id.h"
#include "battle/data/attack_attr.h"
#include "battle/data/delta_val.h"
#include "battle/skills/skill_id.h"
#include "engine/base/math.h"

// The parameters of each debuff. Times are in seconds; `kBuffID` names the kind that takes the record.
namespace wk {

struct IgniteData {
    static constexpr BuffID kBuffID = BuffID::Ignite;
    float dmgeRatio = 0;
    float interval = 0;
    float duration = 0;
    /// Each tick also takes `maxHpDamageRate` of the maximum HP, at most `maxDmgeAttackValMul` times the attack.
    bool isEnhanched = false;
    float maxHpDamageRate = 0;
    float maxDmgeAttackValMul = 0;
};

struct FreezeData {
    static constexpr BuffID kBuffID = BuffID::Freeze;
    float baseDuration = 0;
    float timeDelta = 0;
    float extraTime = 0;
    float duration = 0;
    /// The freeze also deals damage, like an enhanced burn.
    bool isRealDmge = false;
    float dmgeInterval = 0;
    float maxHpDamageRate = 0;
    float maxDmgeAttackValMul = 0;

    /// A freeze that does nothing but last this long.
    /// A fresh freeze whose `CalcDuration` gives just its `baseDuration`: no extra time, no time delta.
    static FreezeData Lasting(float seconds) { return {.baseDuration = seconds, .duration = seconds}; }
    void CalcDuration() { duration = extraTime + baseDuration * (1 + timeDelta); }
};

struct FrostbiteData {
    static constexpr BuffID kBuffID = BuffID::Frostbite;
    int maxStack = 0;
    DeltaValFloatPlain duration;
    float slowDownRatioPerStack = 0;
};

struct ParalysisData {
    static constexpr BuffID kBuffID = BuffID::Paralysis;
    SkillItemID skillItemID{};
    DeltaValFloatPlain duration;
};

struct MagneticFieldData {
    static constexpr BuffID kBuffID = BuffID::MagneticField;
    float duration = 0;
    float slowDownRate = 0;
};

struct StunData {
    static constexpr BuffID kBuffID = BuffID::Stun;
    float stunProbability = 0;
    float duration = 0;
};

struct VulnerabilityData {
    static constexpr BuffID kBuffID = BuffID::Vulnerability;
    float duration = 0;
    AttackAttr attackAttr{};
    float value = 0;
};

struct RepelData {
    static constexpr BuffID kBuffID = BuffID::Repel;
    DeltaValFloatPlain duration;
    DeltaValFloatPlain dist;
};

struct CommonSlowDownData {
    static constexpr BuffID kBuffID = BuffID::CommonSlowDown;
    DeltaValFloatPlain duration;
    /// The share of the speed that is taken away.
    DeltaValFloatPlain value;
};

struct WeaknessData {
    static constexpr BuffID kBuffID = BuffID::Weakness;
    BuffID buffID = BuffID::None;
    int value = 0;
};

struct PullData {
    static constexpr BuffID kBuffID = BuffID::Pull;
    float duration = 0;
    /// The `_baseforce` and `_forceDelta`; the force is worked out at each read, so no `CalcForce` has to follow a
    /// change.
    float baseforce = 0;
    float forceDelta = 0;
    Vec3 targetPos{};

    float force() const { return (forceDelta + 1) * baseforce; }
};

struct BackHomeData {
    static constexpr BuffID kBuffID = BuffID::BackHome;
};

}  // namespace wk
