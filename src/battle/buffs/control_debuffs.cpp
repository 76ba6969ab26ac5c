#include "battle/buffs/control_debuffs.h"

#include "battle/actors/monster.h"
#include "battle/battle_events.h"
#include "core/util/time_utils.h"

namespace wk {

void HoldingDebuff::HoldFor(float duration) {
    endTime = std::max(endTime, Now() + duration * DurationFactor());
    Hold();
    if (endTime > Now()) LoadEffectObj();
}

void DebuffFreeze::Merge(const FreezeData& data) {
    if (data.isRealDmge) {
        _dmgePlayer = sourcePlayer;
        freezeData.isRealDmge = true;
        freezeData.dmgeInterval = data.dmgeInterval;
    }
    if (freezeData.isRealDmge) {
        freezeData.maxHpDamageRate = std::max(freezeData.maxHpDamageRate, data.maxHpDamageRate);
        freezeData.maxDmgeAttackValMul = std::max(freezeData.maxDmgeAttackValMul, data.maxDmgeAttackValMul);
    }
    HoldFor(data.duration);
}

void DebuffFreeze::OnUpdate() {
    isOver = endTime <= Now();
    if (isOver || !freezeData.isRealDmge || Now() - _lstCastTime <= freezeData.dmgeInterval) return;
    _lstCastTime = Now();
    Tick(_dmgePlayer, AttackAttr::Ice, 0);
}

void DebuffParalysis::Merge(const ParalysisData& data) {
    const float duration = Adjusted(data.duration).Value();
    const auto same = std::ranges::find(shocks_, data.skillItemID, &Shock::item);
    if (same == shocks_.end()) {
        shocks_.push_back({data.skillItemID, duration});
    } else {
        same->remainTime = std::max(same->remainTime, duration);
    }
    Hold();
    if (GetMaxRemainTime() > 0) LoadEffectObj();
}

void DebuffParalysis::OnUpdate() {
    std::erase_if(shocks_, [](const Shock& shock) { return shock.remainTime <= 0; });
    for (Shock& shock : shocks_) shock.remainTime -= TimeUtils::deltaTime;
    isOver = shocks_.empty();
}

float DebuffParalysis::GetMaxRemainTime() const {
    float longest = 0;
    for (const Shock& shock : shocks_) longest = std::max(longest, shock.remainTime);
    return longest;
}

bool DebuffParalysis::IsContainSkillItemID(SkillItemID item) const {
    return std::ranges::find(shocks_, item, &Shock::item) != shocks_.end();
}

void DebuffRepel::Merge(const RepelData& data) {
    if (std::exchange(_isActive, true)) {
        // Being ignored, it does not keep a spent push alive either.
        OnUpdate();
        return;
    }
    const auto resisted = [this](DeltaValFloatPlain value) {
        if (const float rate = Resistance().duration; rate != 0) value.AddDeltaPercent(-rate);
        return value.Value();
    };
    _remainTime = resisted(data.duration);
    remainDist_ = resisted(data.dist);
    if (!IsRunning()) return;
    repelSpeed = remainDist_ / _remainTime;
    mons->AddStopAttack(buffID);
    LoadEffectObj();
}

float DebuffRepel::TakeStep() {
    const float step = std::min(remainDist_, TimeUtils::deltaTime * repelSpeed);
    remainDist_ -= step;
    _remainTime -= TimeUtils::deltaTime;
    return step;
}

void DebuffPull::Merge(const PullData& data) {
    const float share = 1 - Resistance().duration;
    PullData pull = data;
    pull.baseforce *= share;
    pull.duration *= share;
    if (!IsRunning() || pull.force() >= pull_.force()) pull_ = pull;
    if (IsRunning()) Hold();
}

Vec3 DebuffPull::TakeStep() {
    pull_.duration -= TimeUtils::deltaTime;
    const Vec3 way = pull_.targetPos - mons->planePos;
    const float distance = glm::length(way);
    return distance == 0 ? Vec3(0) : way * Clamp01(TimeUtils::deltaTime * pull_.force() / distance);
}

void DebuffBackHome::OnUpdate() {
    isOver = (_remainTime -= TimeUtils::deltaTime) <= 0;
    if (posChanged || (jumpDelay_ -= TimeUtils::deltaTime) > 0) return;
    posChanged = true;
    mons->BackToStartPos();
    EventDispatcher::Fire(kMonsterBeForceBackHomeByBuff, mons->monsterInstanceId);
}

}  // namespace wk
