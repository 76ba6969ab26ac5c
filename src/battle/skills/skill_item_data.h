#pragma once

#include <memory>
#include <string_view>

#include "battle/battle_fwd.h"
#include "battle/buffs/debuff_data.h"
#include "battle/skills/skill_id.h"
#include "config/array.h"

namespace wk {

struct SkillItemCfg;

/// The numbers of one kind of item of one skill. It is a value: each item carries its own copy. Its fields are
/// grouped by use (the row's numbers, what a caster sets for one spawn, the debuffs); nothing reads them in order.
struct NewSkillItemData {
    /// How often an area item triggers. This and the speed are worked out on each read, so nothing needs to call a
    /// `CalcDmgeCount` or `CalcMoveSpeed` after a change.
    int dmgeCount() const {
        return dmgeCountDelta + Truncate(static_cast<float>(dmgeBseCount) * (1 + dmgeCountDeltaPercent));
    }
    float moveSpeed() const { return moveSpeedBse * (1 + moveSpeedDelta); }
    /// Seconds from the first trigger to the last.
    float TriggerSpan() const { return dmgeInterval * static_cast<float>(dmgeCount() - 1); }

    /// An element of `paramFloat`; throws when there is none. Writing to it reaches every copy of the record.
    float& Param(int index) const;
    /// Gives this copy a list of its own.
    void SetParams(Configs::Array<float> values);

    void MultiplyDmge(float rate) { dmgeRatio.SetBaseVal(dmgeRatio.baseVal() * rate); }
    void LockOn(Monster& mons);

    // Each switches a debuff on, with a fresh record.
    void SetIgnite(const IgniteData& data);
    void SetFreeze(float seconds);
    void SetStun(float seconds, float probability = 1);
    void SetPull(float seconds, float force);
    void SetRepel(float seconds, float distance);
    void SetParalysis(SkillItemID source, float seconds);
    void SetSlowDown(float seconds, float share);
    void SetVulnerability(float seconds, AttackAttr attr, float value);

    SkillData* skillData = nullptr;
    /// For the columns that the record does not copy.
    const SkillItemCfg* cfgItem = nullptr;
    SkillItemID skillItemID{};
    SkillID skillID{};
    int skillLv = 0;
    bool isUnlock = false;

    int attackAttrIds = 0;
    DeltaValFloat dmgeRatio;
    float dmgeDelta = 0;
    DeltaValFloat criticalRate;
    DeltaValFloat criticalDmgeRatio;
    /// The diameter of its area, and the scale of its visual.
    DeltaValFloat dmgeRange;
    float dmgeInterval = 0;
    int dmgeBseCount = 0;
    int dmgeCountDelta = 0;
    float dmgeCountDeltaPercent = 0;
    int maxSkillItemCount = 0;
    DeltaValInt pierceCount;
    DeltaValInt catapultCount;
    int maxCatapultCount = 0;
    int salvoShotCount = 0;
    float moveSpeedBse = 0;
    float moveSpeedDelta = 0;
    int moveType = 0;
    /// Shared by all copies; null when the row has none.
    std::shared_ptr<Configs::Array<float>> paramFloat;

    /// Views into table rows.
    std::string_view fireFx;
    std::string_view hitFx;
    int fireAudio = 0;
    int continuousAudio = 0;
    int hitAudio = 0;

    // What a caster sets for one spawn.
    MonsterPtr lockMons;
    int lockMonsInsID = 0;
    Vec3 castSkillPoint{0};
    Vec3 moveOrientation{0};
    int extraParamInt = 0;
    float extraParamFloat = 0;
    int multishotIndex = 0;
    /// It comes from the skill's own casting cycle.
    bool isAutoCast = false;
    /// Whether its hits and casts may set off the skill's conditions.
    bool isCanTriggerCondition = false;
    bool isCanBeImmused = false;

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

/// Makes item records from the tables.
struct NewSkillItemDataMgr {
    /// Throws when the item has no row.
    static NewSkillItemData CreateSkillItemData(SkillItemID id, SkillData& skillData, bool isUnlock);
};

}  // namespace wk
