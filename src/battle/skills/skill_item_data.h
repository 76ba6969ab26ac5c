#pragma once

#include "battle/buffs/debuff_data.h"
#include "battle/skills/skill_id.h"

namespace wk {

/// The numbers of one kind of item of one skill. It is a value: each item carries its own copy.
struct NewSkillItemData {
    SkillItemID skillItemID{};
    SkillID skillID{};
    /// Whether its hits and casts may set off the skill's conditions.
    bool isCanTriggerCondition = false;

    // The debuffs that a hit applies.
    bool isCanFreeze = false;
    bool isCanFrostbite = false;
    bool isCanStun = false;
    bool isCanIgnite = false;
    bool isCanPull = false;
    bool isCanRepel = false;
    bool isCanParalysis = false;
    bool isCanCommonSlowDown = false;
    bool isCanVulnerability = false;
    FreezeData freezeData;
    FrostbiteData frostbiteData;
    StunData stunData;
    IgniteData igniteData;
    PullData pullData;
    RepelData repelData;
    ParalysisData paralysisData;
    CommonSlowDownData commonSlowDownData;
    VulnerabilityData vulnerabilityData;
};

}  // namespace wk
