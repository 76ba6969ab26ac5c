// What each attribute delta does to a skill or to its item records.

#include "battle/actors/player.h"
#include "battle/skills/catalog/brave_shoot_data.h"
#include "battle/skills/skill_attr_delta_id.h"
#include "battle/skills/skill_data.h"
#include "battle/skills/skill_item_id.h"

namespace wk {
namespace {

using Attr = SkillAttrDeltaId;
using Record = NewSkillItemData;

constexpr int kDefaultSalvoAngle = 5;
/// [id, skill, attribute, item or 0, value]
constexpr int kAttrCondition = 10002;
/// [id, skill, attribute, unused, items..., value]
constexpr int kListedItemsAttrCondition = 10060;
/// Each adds its element 2 to the damage of every item.
constexpr int kDmgeConditions[] = {10008, 10009, 10021};

// Serves the plain, AOE and over-time damage ids alike: all three end in the same sum, so 0.2 and
// 0.1 from two of them give 0.3.
void AddDmge(Record& r, float v) { r.dmgeDelta += v; }
void AddCountPercent(Record& r, float v) { r.dmgeCountDeltaPercent += v; }

/// A delta for all items also meets those that have no such parameter.
template <int kIndex>
void AddParam(Record& r, float v) {
    // The index counts from zero: a record with two parameters takes ParamFloat1Delta at index 1
    // and ignores ParamFloat2Delta.
    if (r.paramFloat && kIndex < r.paramFloat->Count()) r.Param(kIndex) += v;
}

void AddRepel(Record& r, float v) {
    r.repelData.duration.AddDeltaPercent(v);
    r.repelData.dist.AddDeltaPercent(v);
}

void AddSalvo(SkillData& d, float v) {
    d.salvoShotNum += Truncate(v);
    // Without an angle the extra shots would have no spread, so zero gets the default; an angle
    // already set is kept.
    if (d.salvoShotAngle == 0) d.salvoShotAngle = kDefaultSalvoAngle;
}

void AddReloadTime(SkillData& d, float v) {
    // A skill without this data ignores the delta.
    if (d.braveShoot) d.braveShoot->reloadCDTime.AddDeltaPercent(v);
}

// Most entries add up, but MoveType and ItemSalveCount assign, so for these the last value applied
// wins.
const std::map<Attr, void (*)(Record&, float)> SkillItemAttrDeltaActDict = {
    {Attr::MoveType, [](Record& r, float v) { r.moveType = Truncate(v); }},
    {Attr::PierceDelta, [](Record& r, float v) { r.pierceCount.AddDelta(Truncate(v)); }},
    {Attr::DmgeRangeDelta, [](Record& r, float v) { r.dmgeRange.AddDelta(v); }},
    {Attr::DmgeRangeDeltaPercent, [](Record& r, float v) { r.dmgeRange.AddDeltaPercent(v); }},
    {Attr::Dmge, AddDmge},
    {Attr::AOEDmge, AddDmge},
    {Attr::OverTimeDmge, AddDmge},
    {Attr::DmgeCountDelta, [](Record& r, float v) { r.dmgeCountDelta += Truncate(v); }},
    {Attr::DmgeCountDeltaPercent, AddCountPercent},
    {Attr::DmgeTimeDelta, AddCountPercent},
    {Attr::CatapultCountDelta, [](Record& r, float v) { r.catapultCount.AddDelta(Truncate(v)); }},
    {Attr::CriticalRate, [](Record& r, float v) { r.criticalRate.AddDelta(v); }},
    {Attr::CriticalDmgeRatio, [](Record& r, float v) { r.criticalDmgeRatio.AddDelta(v); }},
    {Attr::ItemSalveCountDelta, [](Record& r, float v) { r.salvoShotCount += Truncate(v); }},
    {Attr::ItemSalveCount, [](Record& r, float v) { r.salvoShotCount = Truncate(v); }},
    {Attr::PullDelta, [](Record& r, float v) { r.pullData.forceDelta += v; }},
    {Attr::MoveSpeedDelta, [](Record& r, float v) { r.moveSpeedDelta += v; }},
    {Attr::StunDelta, [](Record& r, float v) { r.stunData.duration += v; }},
    {Attr::ParalysisDelta, [](Record& r, float v) { r.paralysisData.duration.AddDelta(v); }},
    {Attr::RepelDelta, AddRepel},
    {Attr::CommonSlowDownDelta, [](Record& r, float v) { r.commonSlowDownData.value.AddDelta(v); }},
    {Attr::CommonSlowDownTimeDelta, [](Record& r, float v) { r.commonSlowDownData.duration.AddDelta(v); }},
    {Attr::ParamFloat1Delta, AddParam<1>},
    {Attr::ParamFloat2Delta, AddParam<2>},
};

// Shares no id with the item table, so an id alone tells whether it changes the skill or its
// records. castSkillRange goes in as a percentage, not as a distance.
const std::map<Attr, void (*)(SkillData&, float)> SkillAttrDeltaActDict = {
    {Attr::SkillCDDelta, [](SkillData& d, float v) { d.castSkillInterval.AddDelta(v); }},
    {Attr::SkillCDDeltaPercent, [](SkillData& d, float v) { d.castSkillInterval.AddDeltaPercent(v); }},
    {Attr::GunReloadSpeedDeltaPercent, AddReloadTime},
    {Attr::SalveCountDelta, AddSalvo},
    {Attr::castSkillRange, [](SkillData& d, float v) { d.attackRange.AddDeltaPercent(v); }},
};

}  // namespace

// Applies a delta at once and also records it. The recorded value is what lets an item record
// added later catch up, through OnAddSkillItemData. A skill-wide id takes effect only with item
// None.
void SkillData::HandleDynamicAddAttr(Attr id, SkillItemID item, float value, BattleDynamicAddAttrSource source) {
    if (item == SkillItemID::None && SkillAttrDeltaActDict.contains(id)) {
        SkillAttrDeltaActDict.at(id)(*this, value);
        AddSkillAttrDeltaVal(id, value);
    } else if (SkillItemAttrDeltaActDict.contains(id)) {
        // Changes the stored records in place, so items spawned from them afterwards start with
        // the new values.
        for (auto record = skillItemDict.begin(); record != skillItemDict.end(); ++record) {
            if (SkillItemUtils::IsMatchSkillItemID(record.key(), item))
                SkillItemAttrDeltaActDict.at(id)(record.value(), value);
        }
        AddSkillItemAttrDeltaVal(id, item, value);
    }
    if (source == BattleDynamicAddAttrSource::BattleDynamicDeltaStaticSave) {
        owner->battleCharacterData->battleDynamic.AddAttrDynamicDeltaStaticSaveData(skillID, id, item, value);
    }
}

void SkillData::AddAttr(Attr id, Items items, float value) {
    for (const SkillItemID item : items) HandleDynamicAddAttr(id, item, value);
}

// Takes whole percents: 25 becomes a damage delta of 0.25.
void SkillData::AddDmgePercent(Items items, float percent) { AddAttr(Attr::Dmge, items, percent / 100); }

// Shots add up over several calls, while the interval is that of the last call.
void SkillData::AddMultishot(int shots, float interval) {
    multishotNum += shots;
    multishotInterval = interval;
}

// Brings a new record up to date with the deltas recorded so far. It works on its own copy, so the
// caller must store the result.
NewSkillItemData SkillData::OnAddSkillItemData(NewSkillItemData record) const {
    for (const auto& [id, deltas] : skillItemAttrDeltaDict) {
        for (const auto& [item, value] : deltas) {
            // The table is asked first because `at` throws on an id it lacks.
            if (!SkillItemAttrDeltaActDict.contains(id) ||
                !SkillItemUtils::IsMatchSkillItemID(record.skillItemID, item))
                continue;
            SkillItemAttrDeltaActDict.at(id)(record, value);
        }
    }
    // These rows are not among the recorded deltas, so they are added here, on top of them:
    // recorded damage of 0.2 and two rows of 0.1 make 0.4.
    for (const int id : kDmgeConditions) {
        for (const ConditionRow& row : Conditions(id)) record.dmgeDelta += row[2];
    }
    return record;
}

// Adds every recorded skill-wide delta to the present values, so it must run once, before any
// dynamic delta: HandleDynamicAddAttr has already applied what it records, and a second pass would
// count it twice.
void SkillData::ApplyRecordedSkillAttrs() {
    for (const auto& [id, value] : skillAttrDeltaDict) {
        if (SkillAttrDeltaActDict.contains(id)) SkillAttrDeltaActDict.at(id)(*this, value);
    }
}

// Only records the delta. Skill-wide ones take effect in ApplyRecordedSkillAttrs, and those for
// items when their record passes through OnAddSkillItemData.
void SkillData::RecordAttrCondition(const ConditionRow& vals) {
    const int condition = Truncate(vals[0]);
    if (condition != kAttrCondition && condition != kListedItemsAttrCondition) return;
    const auto id = static_cast<Attr>(Truncate(vals[2]));
    // A skill-wide id ignores the row's item. In the form that lists items such an id is dropped
    // by the next check, as the item table lacks it.
    if (condition == kAttrCondition && SkillAttrDeltaActDict.contains(id)) return AddSkillAttrDeltaVal(id, vals[4]);
    if (!SkillItemAttrDeltaActDict.contains(id)) return;
    if (condition == kAttrCondition) return AddSkillItemAttrDeltaVal(id, ItemAt(vals, 3), vals[4]);
    // Items run from element 4 to the last but one. A row of seven elements names two items, at 4
    // and 5, and both get the value at 6; a row of five names none and records nothing.
    for (int i = 4; i < vals.Count() - 1; ++i) AddSkillItemAttrDeltaVal(id, ItemAt(vals, i), vals.back());
}

}  // namespace wk
