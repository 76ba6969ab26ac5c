/*
 * Folds each application of a debuff into the state it keeps, so strength and end time are settled
 * in `Merge` and updates only read them. The slows store a factor and an end time through
 * `SlowFor`, then multiply `moveSpeedFactor` on every update, which lets several slows compound.
 * `DebuffIgnite` asks `DebuffWeakness` for extra seconds as it merges, so a weakness added later
 * counts only from the next burn applied.
 */
#include "battle/buffs/weakening_debuffs.h"

#include "battle/actors/hero.h"
#include "battle/actors/monster.h"
#include "battle/actors/player_mgr.h"
#include "battle/skills/catalog/napalm.h"
#include "battle/skills/skill_item_id.h"

namespace wk {

void DebuffIgnite::OnAttach() { mons->onDeathAct.Add({this, &DebuffIgnite::OnMonsDeath}); }

void DebuffIgnite::Merge(const IgniteData& data) {
    const float ratio = data.dmgeRatio * std::max(1 - Resistance().effect, 0.f);
    // The kept ratio is already reduced by resistance, so like is compared with like: 0.5 against
    // a resistance of 0.2 counts as 0.4. A weaker burn leaves pace and length alone, but still
    // restarts the clock below.
    if (ratio >= igniteData.dmgeRatio) {
        const auto* weakness = mons->buffComp.curDebuffWeakness();
        const int extraSeconds = weakness ? weakness->GetWeaknessValue(buffID) : 0;
        igniteData.dmgeRatio = ratio;
        igniteData.interval = data.interval;
        // The extra seconds are scaled too: 3 seconds plus 2 at a factor of 0.5 burn for 2.5.
        igniteData.duration = std::max(DurationFactor(), 0.f) * (data.duration + extraSeconds);
    }
    igniteData.isEnhanched |= data.isEnhanched;
    igniteData.maxHpDamageRate = std::max(igniteData.maxHpDamageRate, data.maxHpDamageRate);
    igniteData.maxDmgeAttackValMul = std::max(igniteData.maxDmgeAttackValMul, data.maxDmgeAttackValMul);
    _startTime = Now();
    if (igniteData.duration > 0) LoadEffectObj();
}

void DebuffIgnite::OnUpdate() {
    isOver = Now() - _startTime > igniteData.duration;
    // `Merge` leaves `_lstCastTime` alone, so a renewed burn keeps its rhythm and gains no
    // additional tick.
    if (isOver || Now() - _lstCastTime <= igniteData.interval) return;
    _lstCastTime = Now();
    Tick(sourcePlayer, AttackAttr::Fire, igniteData.dmgeRatio);
}

/// Whoever set it alight, it explodes once for each hero whose napalm has learned that.
void DebuffIgnite::OnMonsDeath() {
    for (const auto& hero : PlayerMgr::heroList) {
        auto* napalm = hero->skillComp->GetSkill<SkillNapalm>(SkillID::Napalm);
        if (!napalm || !napalm->NapalmData().isExplodeWithBurn) continue;
        napalm->CastAOESkillItem(mons->planePos, napalm->skillData->GetSkillItemData(SkillItemID::NapalmIgniteExplode));
    }
}

void SlowingDebuff::SlowFor(float duration, float speedFactor) {
    _endTime = Now() + duration;
    totalSlowDownRate = speedFactor;
    if (duration > 0) LoadEffectObj();
}

void SlowingDebuff::OnUpdate() {
    isOver = _endTime < Now();
    if (!isOver) mons->moveSpeedFactor *= totalSlowDownRate;
}

void DebuffFrostbite::Merge(const FrostbiteData& data) {
    maxStack = std::max(maxStack, data.maxStack);
    // The stack is raised before the power is taken: at 0.9 per stack, the third application gives
    // 0.729.
    SlowFor(Adjusted(data.duration).Value(), static_cast<float>(std::pow(data.slowDownRatioPerStack, ++curStack)));
}

void DebuffCommonSlowDown::Merge(const CommonSlowDownData& data) {
    value = std::max(value, data.value.Value());
    // A strongest value of 0.3 leaves a factor of 0.7; a weaker application keeps it, but sets the
    // end by its own duration.
    SlowFor(Adjusted(data.duration).Value(), 1 - value);
}

void DebuffVulnerability::Merge(const VulnerabilityData& data) {
    _list.Add(data.attackAttr, Now() + data.duration * DurationFactor(), data.value);
    LoadEffectObj();
}

// Its map holds an entry from the first application on and is never emptied, so it needs no update to end it: a
// weakness lasts for the monster's life.
void DebuffWeakness::Merge(const WeaknessData& data) {
    _dict[data.buffID] = data.value;
    LoadEffectObj();
}

int DebuffWeakness::GetWeaknessValue(BuffID debuff) const {
    const auto found = _dict.find(debuff);
    return found == _dict.end() ? 0 : found->second;
}

}  // namespace wk
