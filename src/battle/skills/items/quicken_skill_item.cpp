#include "battle/skills/items/quicken_skill_item.h"

#include "battle/actors/monster.h"
#include "battle/skills/skill_base.h"
#include "core/util/time_utils.h"

namespace wk {
void QuickenSkillItemHandlerBase::OnBeforeHit(Monster& mons, MonsHitData& hit) {
    if (mons.IsGone()) return;
    hit.skillBattleDelta += BuffBonus(mons);
    hit.skillBattleDelta += ChanceBonus();
}

// The thunderstrike's own reports, its cast at the set-up and its hit, are made by its handler
// (catalog/thunderstrike.cpp): only its items have them.
void QuickenSkillItemHandlerBase::OnHitResult(const MonsHitResult&, Monster&) {
    if (!curSkillItemData.isCanTriggerCondition) return;
    if (Triggers(Condition::kRefillOnFirstHit) ||
        skillData->GetConditionVal(Condition::kCooldownOnFirstHit, skillData->skillID, skillItemID, 1, 7, 8)) {
        ReportFirstHit();
    }
}

QuickenSkillItem::QuickenSkillItem(Monster& target)
    : SkillItemBase(SkillItemType::QuickenSkillItem),
      mons(Shared(&target)),
      targetPos(target.planePos),
      triggerTime(TimeUtils::gameTime + kHitDelay) {}

std::unique_ptr<SkillItemHandlerBase> QuickenSkillItem::SetUp() {
    auto handler = newSkillItemData.skillData->skillBase->NewQuickenHandler();
    handler->curSkillItem = this;
    _curHandler = handler.get();
    return handler;
}

void QuickenSkillItem::Place() {
    logicObj->SetPosition(targetPos);
    logicObj->SetEulerAngles(Vec3(0));
}

void QuickenSkillItem::Step(bool isStarting) {
    if (!isStarting) Guarded([this] { _curHandler->OnUpdate(); });
    if (!isTrigger && TimeUtils::gameTime >= triggerTime) OnTrigger();
    if (TimeUtils::gameTime >= overTime) isOver = true;
}

void QuickenSkillItem::OnTrigger() {
    // An item that has ended has let its handler go.
    if (isDestroy) return;
    // Marked before the hit, so that a hit which sets off another step of this item cannot strike twice.
    isTrigger = true;
    // Handlers keep their own search lists, so no `_tmpDmgeMons` of the item's is emptied around the hit.
    // A hit that throws is logged, and the item still ends after its delay.
    Guarded([this] {
        ++curTriggerNum;
        MonsHitData hit = NewHit();
        _curHandler->OnBeforeHit(*mons, hit);
        // Monsters are never reused for others, so the one held is still the one locked at the start.
        const bool wasAlive = !mons->IsGone();
        const MonsHitResult result = wasAlive ? Strike(*mons, hit) : MonsHitResult{};
        if (result.isIntercept) isOver = true;
        if (!RecordHit(result, *mons, wasAlive)) return;
        _curHandler->OnHitResult(result, *mons);
    });
    overTime = TimeUtils::gameTime + delayOverTime;
}

}  // namespace wk
