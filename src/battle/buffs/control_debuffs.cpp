/*
 * Keeps the state of freezes, paralyses, pushes, pulls and forced returns on one monster. Merge
 * folds an application into that state, and OnUpdate sets isOver once it is spent. Holds built on
 * HoldFor compare an absolute end time with Now(), while the others count seconds down. A push or
 * pull loses time only in TakeStep, so it ends only if the code that moves the monster keeps
 * calling that.
 */
#include "battle/buffs/control_debuffs.h"

#include "battle/actors/monster.h"
#include "battle/battle_events.h"
#include "core/util/time_utils.h"

namespace wk {

// The end can only move later: at factor 1, a 2 s hold changes nothing while 3 s are left.
void HoldingDebuff::HoldFor(float duration) {
    _endTime = std::max(_endTime, Now() + duration * DurationFactor());
    Hold();
    if (_endTime > Now()) LoadEffectObj();
}

void DebuffFreeze::Merge(const FreezeData& data) {
    if (data.isRealDmge) {
        _dmgePlayer = sourcePlayer;
        // Stays set for the life of the freeze, and is set before the check below so that the
        // first hurting application's own rates count.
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
    isOver = _endTime <= Now();
    if (isOver || !freezeData.isRealDmge || Now() - _lstCastTime <= freezeData.dmgeInterval) return;
    _lstCastTime = Now();
    Tick(_dmgePlayer, AttackAttr::Ice, 0);
}

void DebuffParalysis::Merge(const ParalysisData& data) {
    const float duration = Adjusted(data.duration).Value();
    const auto same = std::ranges::find(_paralysisDataList, data.skillItemID, &Shock::item);
    if (same == _paralysisDataList.end()) {
        _paralysisDataList.push_back({data.skillItemID, duration});
    } else {
        same->remainTime = std::max(same->remainTime, duration);
    }
    Hold();
    if (GetMaxRemainTime() > 0) LoadEffectObj();
}

void DebuffParalysis::OnUpdate() {
    // Erasing comes before counting down, so a shock that runs out in this update stays listed,
    // and the debuff alive, until the next one.
    std::erase_if(_paralysisDataList, [](const Shock& shock) { return shock.remainTime <= 0; });
    for (Shock& shock : _paralysisDataList) shock.remainTime -= TimeUtils::deltaTime;
    isOver = _paralysisDataList.empty();
}

float DebuffParalysis::GetMaxRemainTime() const {
    float longest = 0;
    for (const Shock& shock : _paralysisDataList) longest = std::max(longest, shock.remainTime);
    return longest;
}

bool DebuffParalysis::IsContainSkillItemID(SkillItemID item) const {
    return std::ranges::find(_paralysisDataList, item, &Shock::item) != _paralysisDataList.end();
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
    // Also keeps a duration of zero out of the division below.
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
    // Forces are compared after resistance, and a tie goes to the newcomer: base 5 at 0.2
    // resistance replaces a running 4, target and duration included.
    if (!IsRunning() || pull.force() >= pullData.force()) pullData = pull;
    if (IsRunning()) Hold();
}

Vec3 DebuffPull::TakeStep() {
    pullData.duration -= TimeUtils::deltaTime;
    const Vec3 way = pullData.targetPos - mons->planePos;
    const float distance = glm::length(way);
    // A monster already on the point stays there: its share of no distance would not be a number.
    return distance == 0 ? Vec3(0) : way * Clamp01(TimeUtils::deltaTime * pullData.force() / distance);
}

void DebuffBackHome::OnUpdate() {
    // Set before the early return, because the effect's clock must run on after the jump.
    isOver = (fxShowTime -= TimeUtils::deltaTime) <= 0;
    if (posChanged || (delayPosTimeData -= TimeUtils::deltaTime) > 0) return;
    posChanged = true;
    mons->BackToStartPos();
    EventDispatcher::Fire(kMonsterBeForceBackHomeByBuff, mons->monsterInstanceId);
}

}  // namespace wk
