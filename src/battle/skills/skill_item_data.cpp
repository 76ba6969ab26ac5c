/*
 * Builds an item's record from its table row and fills in its debuffs. The row comes from the
 * mercenary or the common table by the owner's type, the owner's chip bonuses are added, and the
 * entries of the debuff column then go through the same setters that code elsewhere can call on a
 * finished record. Each setter writes a flag and its data together, so a flag that is set has data
 * behind it.
 */
#include "battle/skills/skill_item_data.h"

#include "battle/actors/monster.h"
#include "battle/actors/player.h"
#include "battle/query/battle_helper.h"
#include "battle/skills/battle_skill_cfg.h"
#include "battle/skills/skill_data.h"

namespace wk {
namespace {

/// One entry of the `AttachBuff` column: a debuff and its values. The other debuffs are set in code.
void AttachDebuff(NewSkillItemData& item, const Configs::Array<float>& e) {
    // clang-format off
    switch (static_cast<BuffID>(Truncate(e[0]))) {
        // The first element picks the case and the rest are its values in order, so an entry needs
        // only as many elements as its case reads: four here, two for Freeze.
        case BuffID::Ignite:         return item.SetIgnite({e[1], e[2], e[3]});
        case BuffID::Freeze:         return item.SetFreeze(e[1]);
        // The source item's id travels as a float. An id such as 104001 is exact there, since a
        // float holds every whole number up to 16777216.
        case BuffID::Paralysis:      return item.SetParalysis(static_cast<SkillItemID>(Truncate(e[1])), e[2]);
        // No probability is read from the entry, so a stun from the table gets the default of 1.
        case BuffID::Stun:           return item.SetStun(e[1]);
        case BuffID::Vulnerability:  return item.SetVulnerability(e[1], static_cast<AttackAttr>(Truncate(e[2])), e[3]);
        case BuffID::Repel:          return item.SetRepel(e[1], e[2]);
        case BuffID::CommonSlowDown: return item.SetSlowDown(e[1], e[2]);
        case BuffID::Pull:           return item.SetPull(e[1], e[2]);
        // Another kind leaves the record as it was, without an error.
        default:                     return;
    }
    // clang-format on
}

}  // namespace

// The null test comes first, because a record whose row had no parameters holds no list to count.
// The result is a writable reference even from a const record, since the list lies behind a
// pointer.
float& NewSkillItemData::Param(int index) const {
    if (!paramFloat || index >= paramFloat->Count()) {
        throw Error("skill item " + std::to_string(ToInt(skillItemID)) + " has no parameter " + std::to_string(index));
    }
    return (*paramFloat)[index];
}

// A new list replaces the pointer and not the contents, so copies made earlier keep the old list,
// while copies made from now on share the new one.
void NewSkillItemData::SetParams(Configs::Array<float> values) {
    paramFloat = std::make_shared<Configs::Array<float>>(std::move(values));
}

// The pointer and the id are written together, so that both name the same monster.
void NewSkillItemData::LockOn(Monster& mons) {
    lockMons = Shared(&mons);
    lockMonsInsID = mons.monsterInstanceId;
}

// The whole record is replaced, so changes made to the earlier ignite values are lost; adjust
// igniteData directly to keep them.
void NewSkillItemData::SetIgnite(const IgniteData& data) {
    isCanIgnite = true;
    igniteData = data;
}

void NewSkillItemData::SetFreeze(float seconds) {
    isCanFreeze = true;
    freezeData = FreezeData::Lasting(seconds);
}

// The data takes the probability first and the duration second, the reverse of the parameters.
void NewSkillItemData::SetStun(float seconds, float probability) {
    isCanStun = true;
    stunData = {probability, seconds};
}

void NewSkillItemData::SetPull(float seconds, float force) {
    isCanPull = true;
    pullData = {.duration = seconds, .baseforce = force};
}

void NewSkillItemData::SetRepel(float seconds, float distance) {
    isCanRepel = true;
    repelData = {DeltaValFloatPlain(seconds), DeltaValFloatPlain(distance)};
}

void NewSkillItemData::SetParalysis(SkillItemID source, float seconds) {
    isCanParalysis = true;
    paralysisData = {source, DeltaValFloatPlain(seconds)};
}

void NewSkillItemData::SetSlowDown(float seconds, float share) {
    isCanCommonSlowDown = true;
    commonSlowDownData = {DeltaValFloatPlain(seconds), DeltaValFloatPlain(share)};
}

void NewSkillItemData::SetVulnerability(float seconds, AttackAttr attr, float value) {
    isCanVulnerability = true;
    vulnerabilityData = {seconds, attr, value};
}

// The owner and its character data must be set before this call, as both are read without a test.
// The record keeps a plain pointer to the skill's data, which has to outlive it.
NewSkillItemData NewSkillItemDataMgr::CreateSkillItemData(SkillItemID id, SkillData& skillData, bool isUnlock) {
    const auto& rows = skillData.owner->playerType == PlayerType::Mercenary ? BattleSkillCfg::MercenarySkillItemCfgs
                                                                            : BattleSkillCfg::SkillItemCfgs;
    // Held by reference, because the record stores the row's address and views of its effect
    // paths; a local copy would leave them dangling.
    const SkillItemCfg& row = rows.At(ToInt(id));
    const BattleCharacterData& chara = *skillData.owner->battleCharacterData;
    // Counts and speed are stored as a base with a separate delta. A row speed of 10 with a chip
    // delta of 0.2 reads back as 10 * (1 + 0.2) = 12.
    NewSkillItemData item{.skillData = &skillData,
                          .cfgItem = &row,
                          .skillItemID = id,
                          .skillID = skillData.skillID,
                          .skillLv = skillData.skillLv,
                          .isUnlock = isUnlock,
                          .attackAttrIds = BattleHelper::IntArrToAttackAttrIds(row.AttackAttribute),
                          .dmgeRatio = DeltaValFloat(row.DmgeRatio),
                          .dmgeRange = DeltaValFloat(row.DmgeRange),
                          .dmgeInterval = row.DmgeInterval,
                          .dmgeBseCount = row.DmgeCount,
                          .maxSkillItemCount = row.CountLimit,
                          .pierceCount = DeltaValInt(row.PierceCount),
                          .catapultCount = DeltaValInt(row.CatapultCount),
                          .maxCatapultCount = row.CatapultCount,
                          .salvoShotCount = row.SalvoShotCount,
                          .moveSpeedBse = row.MoveSpeed,
                          .moveSpeedDelta = chara.chipSkillMoveSpeedDelta,
                          .moveType = 1,
                          .fireFx = row.FireFx,
                          .hitFx = row.HitFx,
                          .fireAudio = row.FireAudio,
                          .continuousAudio = row.ContinuousAudio,
                          .hitAudio = row.HitAudio,
                          .isCanTriggerCondition = true};
    // Added on top of the row's own count, as a delta, so the base value stays that of the table.
    item.pierceCount.AddDelta(chara.chipSkillPierceDelta);
    if (!row.ParamFloat.IsNull()) item.SetParams(row.ParamFloat);
    // Entries apply in row order. Of two for the same debuff the later wins: Freeze with 1 and
    // then with 3 leaves the record made from 3.
    for (const auto& entry : row.AttachBuff) AttachDebuff(item, entry);
    return item;
}

}  // namespace wk
