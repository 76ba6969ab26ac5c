#include "battle/skills/catalog/bombardment.h"

#include "engine/base/random.h"

namespace wk {
namespace {

constexpr int kBurstFxMs = 1000;
constexpr float kConditionDropDelay = 1;

}  // namespace

void LandingHandler::OnInitComplete() {
    if (isLaunched_) Pose(*curSkillItem->logicObj, 0);
    ReportCast();
}

void LandingHandler::OnUpdate() {
    if (!isLaunched_ || curSkillItem->curTriggerNum > 0) return;
    Pose(*curSkillItem->logicObj, Clamp01((TimeUtils::gameTime - launchTime_) / _moveTime));
}

void LandingHandler::OnTrigger(MonsterList& targets) {
    if (isLaunched_) {
        Pose(*curSkillItem->logicObj, 1);
        curSkillItem->logicObj->SetActive(false);
    }
    FindInRange(targets);
}

void LandingHandler::OnComplete() {
    if (!isLaunched_) return;
    // In the arena these too go on their player's sorting layer, as every skill effect does: the opponent's bursts
    // draw beneath the player's own.
    const EffectParams burst{.position = Pos(), .scale = curSkillItemData.dmgeRange.Value(), .lifeTime = kBurstFxMs};
    skillData->PlayFx(curSkillItemData.hitFx, burst);
    skillData->PlayFx(curSkillItemData.cfgItem->ParamString, burst);
}

void LandingHandler::Launch(float seconds) {
    isLaunched_ = true;
    launchTime_ = TimeUtils::gameTime;
    _moveTime = seconds;
    TriggerAfter(seconds);
}

float LandingHandler::FlightTime() const {
    return glm::length(Vec2(curSkillItem->targetPos - curSkillItemData.castSkillPoint)) / curSkillItemData.moveSpeed();
}

void BombardCaster::ConditionDrop(const ConditionCast& cast, const std::function<MonsterPtr()>& pick, Drop from) {
    const auto drop = [this, pick, from, item = cast.skillItemID, rate = cast.values[7]](int) {
        const MonsterPtr target = pick();
        if (!target) return;
        NewSkillItemData record = Record(item);
        // Taken as the drop falls due: a thrower that has moved since the trigger throws from where it stands now.
        record.castSkillPoint = from == Drop::FromCastPoint ? skillData->CastPoint() : Vec3(0);
        record.isCanTriggerCondition = false;
        record.MultiplyDmge(rate);
        SpawnArea(target->planePos, record);
    };
    Volley(Truncate(cast.values[6]), cast.values.ValueOr(8, skillData->multishotInterval), drop, kConditionDropDelay);
}

/// Each shot is the missiles' `SpawnMissile`, the falling ice stones' `SpawnFallingStone` and the grenade barrage's
/// `SpawnGrenade`. No salvo caster has an `OnDestroy`: its candidates (the `_findMonsList`, which `FindSpreadTarget`
/// draws for each shot) and the base's `_beHitMonsSet` go with it.
/// The monster that the cast found is not taken: it only proved that there is something to throw at, and each shot
/// picks its own.
void SalvoCaster::OnInit(Monster*, bool) {
    Volley(Truncate(Record(item_).Param(0)), Record(item_).Param(1), [this](int) {
        const MonsterPtr target = FindSpreadTarget();
        if (!target) return;
        NewSkillItemData record = Record(item_);
        record.castSkillPoint = skillData->CastPoint();
        record.isCanTriggerCondition = false;
        SpawnArea(target->planePos, record);
    });
}

void FindHopCandidates(const NewSkillItemData& record, Vec2 from, ScratchList<MonsterPtr>& found) {
    BattleHelper::FindMonsWithRing(from, record.Param(0) * 0.5f, record.dmgeRange.Value(), record.skillData->Uid(),
                                   found);
}

MonsterPtr FindHopTarget(const NewSkillItemData& record, Vec2 from) {
    ScratchList<MonsterPtr> found;
    FindHopCandidates(record, from, found);
    return found.empty() ? nullptr : found[Random::Global().Range(0, static_cast<int>(found.size()))];
}

bool IsInCore(const Monster& mons, Vec2 center, const NewSkillItemData& record, int first) {
    return glm::distance(Vec2(mons.planePos), center) <= record.Param(first) * (record.Param(first + 1) + 1) * 0.5f;
}

}  // namespace wk
