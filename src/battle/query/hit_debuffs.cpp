// The debuffs that a skill's hit passes on.

#include "battle/actors/monster.h"
#include "battle/actors/player.h"
#include "battle/query/battle_helper.h"
#include "battle/skills/skill_data.h"
#include "battle/skills/skill_item_data.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"

namespace wk {
namespace {

/// [id, skill, item or 0, debuff, chance in percent, the debuff's values ...]
constexpr int kExtraDebuffCondition = 10004;
/// [id, skill, item or 0, chance, debuff, seconds]
constexpr int kPiercingFreezeCondition = 30006;

using Seconds = DeltaValFloatPlain;

// Passes on the debuffs that the item itself carries. Each flag gates its own record, and several
// may apply in one hit.
void AddItemDebuffs(BuffComp& buffs, const NewSkillItemData& item, const TryAddBuffParams& params) {
    if (item.isCanPull) buffs.TryAddBuff(item.pullData, params);
    if (item.isCanParalysis) buffs.TryAddBuff(item.paralysisData, params);
    if (item.isCanRepel) buffs.TryAddBuff(item.repelData, params);
    // Of these debuffs only the stun is rolled here. The roll is drawn only when the flag is set,
    // and a roll equal to the probability still stuns.
    if (item.isCanStun && item.stunData.stunProbability >= Random::Global().Value())
        buffs.TryAddBuff(item.stunData, params);
    if (item.isCanCommonSlowDown) buffs.TryAddBuff(item.commonSlowDownData, params);
    if (item.isCanIgnite) buffs.TryAddBuff(item.igniteData, params);
    if (item.isCanFrostbite) buffs.TryAddBuff(item.frostbiteData, params);
    if (item.isCanFreeze) buffs.TryAddBuff(item.freezeData, params);
    if (item.isCanVulnerability) buffs.TryAddBuff(item.vulnerabilityData, params);
}

// Handles one row of kExtraDebuffCondition: the item filter comes first, then the chance, then the
// record is built from the values that start at v[5].
void AddExtraDebuff(BuffComp& buffs, const ConditionRow& v, const TryAddBuffParams& params) {
    // An item of 0 lets the row apply to whichever item hits; a row with 7 applies only to hits of
    // item 7.
    const int item = Truncate(v[2]);
    if (item != 0 && item != ToInt(params.fromSkillItemId)) return;
    // The chance is in whole percent and an equal roll passes: with 30, a roll of 30 goes on and a
    // roll of 31 stops.
    if (v[4] < static_cast<float>(Random::Global().Range(1, 101))) return;
    const auto add = [&](BuffArgs record) { buffs.TryAddBuff(record, params); };
    // clang-format off
  switch (static_cast<BuffID>(Truncate(v[3]))) {
    case BuffID::Ignite:         return add(IgniteData{v[5], v[6], v[7]});
    case BuffID::Freeze:         return add(FreezeData::Lasting(v[5]));
    case BuffID::Stun:           return add(StunData{1, v[5]});
    case BuffID::Vulnerability:  return add(VulnerabilityData{v[5], static_cast<AttackAttr>(Truncate(v[6])), v[7]});
    case BuffID::Repel:          return add(RepelData{Seconds(v[5]), DeltaValFloatPlain(v[6])});
    case BuffID::CommonSlowDown: return add(CommonSlowDownData{Seconds(v[5]), DeltaValFloatPlain(v[6])});
    default:                     return;
  }
    // clang-format on
}

// Takes params by value, since the freeze below changes them and the caller uses its own again for
// MaybeSendHome.
void AddConditionDebuffs(BuffComp& buffs, const NewSkillItemData& item, const SkillData& skill,
                         TryAddBuffParams params) {
    if (const SharedConditions* rows = skill.GetCondition(kExtraDebuffCondition)) {
        for (const SharedCondition& row : *rows) AddExtraDebuff(buffs, *row, params);
    }
    // The 1 and 2 are the row's columns for skill and item.
    const ConditionRow* freeze = skill.GetConditionVal(kPiercingFreezeCondition, item.skillID, item.skillItemID, 1, 2);
    // Here the chance is compared with Value() directly, not in percent as in the extra rows.
    if (freeze && (*freeze)[3] > Random::Global().Value() && Truncate((*freeze)[4]) == ToInt(BuffID::Freeze)) {
        // Set only after the extra rows have been applied, so that they still respect immunity.
        params.isIgnoreImmune = true;
        buffs.TryAddBuff(FreezeData::Lasting((*freeze)[5]), params);
    }
}

// The rule is held by reference in the player's data, so one cooldown covers all the monsters this
// player hits.
void MaybeSendHome(Monster& mons, const TryAddBuffParams& params) {
    BattleCharacterData::SendHome& rule = params.sourcePlayer->battleCharacterData->backMonsterToStartPosRate;
    if (rule.chance <= 0 || mons.IsElite() || mons.IsBoss()) return;
    const float now = TimeUtils::realtimeSinceStartup;
    // With a cooldown of 5 and a lastTime of 100, a hit at 104 is refused and one at 105 may pass.
    if (Random::Global().Value() > rule.chance || now - rule.lastTime < rule.cooldown) return;
    mons.buffComp.TryAddBuff(BackHomeData{}, params);
    rule.lastTime = now;
}

}  // namespace

void BattleHelper::AddDebuffToMons(Monster* mons, const NewSkillItemData& skillItemData, const SkillData& skillData) {
    Player* owner = skillData.owner;
    // A skill ended with its player has no owner left, and its items' late hits pass nothing on.
    if (!mons || mons->IsGone() || !owner || !mons->IsOnSideOf(owner->GetPlayerUid())) return;
    // A value of its own for each hit, so none is taken from a pool and given back (`buffParamsPool`).
    const TryAddBuffParams params{.addBuffSourceType = AddBuffSourceType::Skill,
                                  .fromSkillItemId = skillItemData.skillItemID,
                                  .sourcePlayer = owner};
    AddItemDebuffs(mons->buffComp, skillItemData, params);
    // The flag gates both kinds of condition rows, but not the send-home roll that follows.
    if (skillItemData.isCanTriggerCondition) AddConditionDebuffs(mons->buffComp, skillItemData, skillData, params);
    MaybeSendHome(*mons, params);
}

}  // namespace wk
