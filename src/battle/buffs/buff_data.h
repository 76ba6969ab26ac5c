#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "battle/buffs/buff_id.h"
#include "battle/data/attack_attr.h"

// The parameters of each of a monster's own strengths. Times are in seconds, and rates are fractions.
namespace wk {

struct ResistData {
    static constexpr BuffID kBuffID = BuffID::Resist;
    float duration = 0;
    AttackAttr attackAttr{};
    float value = 0;
};

struct SnapData {
    static constexpr BuffID kBuffID = BuffID::Snap;
    float needMoveDist = 0;
    float duration = 0;
    float speedDelta = 0;          ///< Multiplies the speed.
    float speedUpProbability = 0;  ///< Percent.
};

struct ImmuneDebuffData {
    static constexpr BuffID kBuffID = BuffID::ImmuneDebuff;
    BuffID buffID{};
};

struct HpReplyData {
    static constexpr BuffID kBuffID = BuffID::HpReply;
    float hpThresholdRate = 0;
    double replyHpRate = 0;
    int duration = 0;
    int maxNum = 0;
};

struct InterceptData {
    static constexpr BuffID kBuffID = BuffID::Intercept;
    AttackAttr attackAttr{};
};

struct AvoidData {
    static constexpr BuffID kBuffID = BuffID::Avoid;
    int probability = 0;  ///< Percent.
};

struct RageData {
    static constexpr BuffID kBuffID = BuffID::Rage;
    float hpThreshold = 0;
    int duration = 0;
    float speedUpRate = 0;  ///< Multiplies the speed.
};

struct ShieldData {
    static constexpr BuffID kBuffID = BuffID::Shield;
    int protectNum = 0;
};

/// The shares by which a debuff is shorter, and weaker.
struct ResistRate {
    float duration = 0;
    float effect = 0;
};

struct ResistDebuffData {
    static constexpr BuffID kBuffID = BuffID::ResistDebuff;
    BuffID buffID{};
    ResistRate resistRate;
};

struct DeathSplitData {
    static constexpr BuffID kBuffID = BuffID::DeathSplit;
    int monsID = 0;
    int monsCount = 0;
};

struct EnergyShieldData {
    static constexpr BuffID kBuffID = BuffID::EnergyShield;
    int64_t shieldHp = 0;
};

/// What a monster brings forth, and when it holds back.
struct BroodData {
    int monsID = 0;
    int monsCount = 0;
    int maxNumSameTime = 0;       ///< Of its own brood.
    int roundMaxNumThresold = 0;  ///< Of all monsters on its side.
};

struct BuffHatchData {
    static constexpr BuffID kBuffID = BuffID::Hatch;
    BroodData brood;
    float interval = 0;
};

struct BeDmgeSpawnMonsData {
    static constexpr BuffID kBuffID = BuffID::BeDmgeSpawnMons;
    BroodData brood;
    int beDmgeNum = 0;
};

struct LayerReduceDmgeData {
    static constexpr BuffID kBuffID = BuffID::LayerReduceDmge;
    float reduceDmgePercent = 0;  ///< For each layer.
    float duration = 0;
    int maxLayers = 0;
    float maxDmgePercent = 0;
};

struct IceBlockData {
    static constexpr BuffID kBuffID = BuffID::IceBlock;
    float hpThresholdRate = 0;
    int duration = 0;
};

struct BeDmgeSpawnShieldData {
    static constexpr BuffID kBuffID = BuffID::BeDmgeSpawnShield;
    int beDmgeNum = 0;
    int protectNum = 0;
};

struct RampageData {
    static constexpr BuffID kBuffID = BuffID::Rampage;
    float hpThresholdRate = 0;
    float speedUpRate = 0;
};

struct BuffFastData {
    static constexpr BuffID kBuffID = BuffID::Fast;
    float speedUpRate = 0;
};

struct BuffBeDmgeReplyHpData {
    static constexpr BuffID kBuffID = BuffID::BeDmgeReplyHp;
    float replyHpRate = 0;  ///< Of the monster's attack value.
    float probability = 0;
};

/// Its rates, and the absorb rule's `recoverRate` below, are plain numbers: nothing changes them during a battle, so a
/// `DeltaValFloat` would only ever give its base.
struct BuffDmgeDecreaseData {
    static constexpr BuffID kBuffID = BuffID::BeDmgeDecreaseDmgeRate;
    float decreaseRate = 0;
    float minDmgeRate = 0;
};

struct BuffDmgeAbsorbReoverData {
    static constexpr BuffID kBuffID = BuffID::DmgeAbsorbReover;
    AttackAttr attrId{};
    float recoverRate = 0;
};

struct BuffIgnoreByHeroData {
    static constexpr BuffID kBuffID = BuffID::BeIgnoredByHero;
    float wallDist = 0;
};

struct DoubleEdgedDmgeData {
    static constexpr BuffID kBuffID = BuffID::DoubleEdgedDmge;
    float inDmgeAdd = 0;  ///< While it carries one of `ids`.
    float unDmgeAdd = 0;
    std::vector<int> ids;
};

struct AlarmFlashData {
    static constexpr BuffID kBuffID = BuffID::AlarmFlash;
    float cd = 0;
};

struct BuffAddImmuneControlData {
    static constexpr BuffID kBuffID = BuffID::BuffAddImmuneControl;
    int triggerMaxVal = 100;  ///< For debuffs that `triggerValsDic` leaves out.
    float duration = 0;
    std::map<BuffID, int> triggerValsDic;
};

}  // namespace wk
