/*
 * Holds the rules by which a monster's defences stack, answer hits and debuffs, and run out. Merge
 * takes in each application: some kinds add it to what is there, others replace their record. Hits
 * and debuffs then query or spend that state through the other methods, several of which change it
 * as they answer, so they should be called once per hit or attempt. OnUpdate runs the clocks of
 * the kinds that fade or recharge.
 */
#include "battle/buffs/defensive_buffs.h"

#include "battle/actors/monster.h"
#include "battle/skills/skill_item_id.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"

namespace wk {
namespace {

constexpr float kFlashSeconds = 1;
constexpr float kFlashJumpDelay = 0.1f;

}  // namespace

void BuffResist::Merge(const ResistData& data) {
    _list.Add(data.attackAttr, Now() + data.duration, data.value);
    LoadEffectObj();
}

void BuffImmuneDebuff::Merge(const ImmuneDebuffData& data) {
    // An id that is no kind has no bit, so it adds nothing; a repeated one changes nothing.
    _set |= BuffHelper::Bit(data.buffID);
    LoadEffectObj();
}

void BuffIntercept::Merge(const InterceptData& data) {
    _attackAttrIds |= AttackAttrBit(data.attackAttr);
    LoadEffectObj();
}

void BuffAvoid::Merge(const AvoidData& data) {
    _probability += data.probability;
    LoadEffectObj();
}

bool BuffAvoid::IsAvoid(float hitRate) const {
    // Chances of 30 and 20 add up to 50; a hit rate of 15.5 leaves 34.5, cut to 34, and a roll
    // below that dodges.
    return Random::Global().Range(0, 100) < Truncate(_probability - hitRate);
}

void BuffShield::Merge(const ShieldData& data) {
    _data.protectNum += data.protectNum;
    LoadEffectObj();
}

void BuffResistDebuff::Merge(const ResistDebuffData& data) {
    ResistRate& rate = _dict[data.buffID];
    rate.duration += data.resistRate.duration;
    rate.effect += data.resistRate.effect;
    LoadEffectObj();
}

ResistRate BuffResistDebuff::GetResistRate(BuffID debuff) const {
    const auto found = _dict.find(debuff);
    return found == _dict.end() ? ResistRate{} : found->second;
}

void BuffEnergyShield::Merge(const EnergyShieldData& data) {
    // Replaces what is left of the pool instead of adding to it, even when the new one is smaller.
    shieldHp = data.shieldHp;
    LoadEffectObj();
}

// With 30 left, a hit of 100 empties the pool, ends the buff and returns 70.
int64_t BuffEnergyShield::ReduceHP(int64_t damage) {
    const int64_t absorbed = std::min(damage, shieldHp);
    shieldHp -= absorbed;
    isOver = shieldHp < 1;
    return damage - absorbed;
}

void BuffLayerReduceDmge::Merge(const LayerReduceDmgeData& data) {
    if (data.reduceDmgePercent > _data.maxDmgePercent) _data = data;
    LoadEffectObj();
}

void BuffLayerReduceDmge::OnDamaged() {
    // Renewed even at full layers, so steady hits keep them up. Once the time runs out, OnUpdate
    // drops all layers together.
    _remainTime = _data.duration;
    if (layerNum >= _data.maxLayers) return;
    ++layerNum;
    reduceDmgePercent += _data.reduceDmgePercent;
}

void BuffLayerReduceDmge::OnUpdate() {
    if (_remainTime <= 0 || (_remainTime -= TimeUtils::deltaTime) > 0) return;
    layerNum = 0;
    reduceDmgePercent = 0;
}

void BuffDmgeDecrease::Merge(const BuffDmgeDecreaseData& data) {
    buffDmgeDecreaseData = data;
    LoadEffectObj();
}

// With a decrease rate of 0.8 and a minimum of 0.5, one skill's hits give 1, 0.8, 0.64, 0.512,
// then 0.5 from there on. Hits without a skill are not counted.
float BuffDmgeDecrease::GetDmgeRate(SkillID skillID) {
    if (skillID == SkillID::None) return 1;
    const auto [entry, isFirstHit] = _dict.try_emplace(skillID, 1.f);
    if (!isFirstHit)
        entry->second = std::max(entry->second * buffDmgeDecreaseData.decreaseRate, buffDmgeDecreaseData.minDmgeRate);
    return entry->second;
}

bool BuffDmgeAbsorbReover::OnAbsorbReover(int64_t dmgeVal, int attackIds) {
    // The first matching rule in order of application decides alone; rates of several matches are
    // not summed.
    const auto rule = std::ranges::find_if(_list, [=](const auto& r) { return AttrApplies(r.attrId, attackIds); });
    if (rule == _list.end()) return false;
    LoadEffectObj();
    mons->AddHp(Saturate<int64_t>(static_cast<double>(dmgeVal) * rule->recoverRate));
    return true;
}

float BuffDoubleEdgedDmge::GetAddRate() const {
    const auto isCarried = [this](int id) { return mons->buffComp.IsHaveBuff(static_cast<BuffID>(id)); };
    return std::ranges::any_of(_data.ids, isCarried) ? _data.inDmgeAdd : _data.unDmgeAdd;
}

void BuffAlarmFlash::Merge(const AlarmFlashData& data) {
    cd = data.cd;
    isActive = false;
}

void BuffAlarmFlash::CheckPosChange(BuffID debuff) {
    if (!BuffHelper::IsHardControlDebuff(debuff) || isActive || cdCount > 0) return;
    // The cooldown runs from the trigger, not from the end of the flash, and a flash still active
    // blocks a new one even if the cooldown is shorter.
    cdCount = cd;
    fxShowTime = kFlashSeconds;
    delayPosTimeData = kFlashJumpDelay;
    isActive = posNeedChange = true;
    // It plays again, where the monster stands now.
    UnloadEffectObj();
    LoadEffectObj();
}

void BuffAlarmFlash::OnUpdate() {
    const float dt = TimeUtils::deltaTime;
    if ((fxShowTime -= dt) <= 0) isActive = false;
    if (cdCount > 0) cdCount -= dt;
    if (!posNeedChange || (delayPosTimeData -= dt) > 0) return;
    posNeedChange = false;
    mons->RandomXPosMove();
}

void BuffAddImmuneControl::Merge(const BuffAddImmuneControlData& data) {
    _data = data;
    nowValsDic.clear();
    isActive = false;
}

void BuffAddImmuneControl::AddImmuneControlVal(BuffID debuff, const TryAddBuffParams& params) {
    // The nova's lingering frost freezes again and again, and would fill the count at once.
    const bool isLingeringFrost = debuff == BuffID::Freeze && params.addBuffSourceType == AddBuffSourceType::Skill &&
                                  params.fromSkillItemId == SkillItemID::FrostNovaOverTime;
    if (isActive || isLingeringFrost) return;
    const auto own = _data.triggerValsDic.find(debuff);
    // Each debuff kind has its own count, and the attempt that reaches the limit triggers: with a
    // limit of 3, the third.
    if (++nowValsDic[debuff] < (own == _data.triggerValsDic.end() ? _data.triggerMaxVal : own->second)) return;
    isActive = true;
    // The hold already running is added on top, so with 2 s of it left and a duration of 5,
    // immunity ends 7 s from now.
    _endTime = mons->buffComp.GetHardControlMaxTime() + Now() + _data.duration;
    nowValsDic.clear();
    LoadEffectObj();
}

void BuffAddImmuneControl::OnUpdate() {
    if (!isActive || _endTime > Now()) return;
    // Only the immunity ends; the buff stays and counts attempts from zero again.
    isActive = false;
    _endTime = 0;
    UnloadEffectObj();
}

}  // namespace wk
