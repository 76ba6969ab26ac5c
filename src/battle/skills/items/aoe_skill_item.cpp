#include "battle/skills/items/aoe_skill_item.h"

#include "battle/actors/monster.h"
#include "battle/query/battle_helper.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_item_id.h"
#include "battle/skills/skill_triggers.h"
#include "core/effect/effect_item.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"

namespace wk {
namespace {

constexpr int kHitFxMs = 500;
/// A gun that pierces more than this sets off so many blasts that they are heard only half as often.
constexpr int kLoudPierceCount = 20;

}  // namespace

// The plain handler strikes as the record says (its triggers in `OnSetInitData`, its circle in `OnTrigger`, its
// debuffs in `OnHitResult`), so that a skill without a handler of its own still hits.
void AOESkillItemHandlerBase::OnBeforeHit(Monster& mons, MonsHitData& hit) {
    hit.skillBattleDelta += BuffBonus(mons);
    // The tornado gives this condition a meaning of its own.
    if (skillData->skillID != SkillID::Tornado) hit.skillBattleDelta += ChanceBonus();
}

void AOESkillItemHandlerBase::OnHitResult(const MonsHitResult& result, Monster& mons) {
    ReportHits(mons);
    AddDebuffs(result, mons);
}

void AOESkillItemHandlerBase::QueueTriggers(float delay, int rounds) const {
    for (int i = 0; i < rounds * curSkillItemData.dmgeCount(); ++i) {
        TriggerAfter(delay + curSkillItemData.dmgeInterval * static_cast<float>(i));
    }
}

void AOESkillItemHandlerBase::TriggerAfter(float delay) const {
    curSkillItem->stepTriggers.push_back(TimeUtils::gameTime + delay);
}

void AOESkillItemHandlerBase::FindInRange(MonsterList& targets) const {
    BattleHelper::FindMonsWithCircle(Pos(), curSkillItemData.dmgeRange.Value() * 0.5f, skillData->Uid(), targets);
}

void AOESkillItemHandlerBase::ReportHits(Monster& mons) const {
    if (Triggers(Condition::kOnNewMonsterHit)) {
        skillData->baseData->OnHitMonsNeedFilter(mons, skillItemID, curSkillItem->instanceId);
    }
    ReportHit(mons);
}

std::unique_ptr<SkillItemHandlerBase> AOESkillItem::SetUp() {
    auto handler = newSkillItemData.skillData->skillBase->NewAOEHandler();
    handler->curSkillItem = this;
    _curHandler = handler.get();
    return handler;
}

void AOESkillItem::Place() {
    logicObj->SetPosition(targetPos);
    logicObj->SetEulerAngles(Vec3(0));
}

void AOESkillItem::Step(bool isStarting) {
    if (!isStarting) Guarded([this] { _curHandler->OnUpdate(); });
    if (!isDestroy) TryTrigger();
    if (TimeUtils::gameTime >= overTime) isOver = true;
}

void AOESkillItem::TryTrigger() {
    if (_isComplete) return;
    if (!stepTriggers.empty() && TimeUtils::gameTime >= stepTriggers.front()) {
        stepTriggers.pop_front();
        // Counted here for every handler, as the base step of each one's OnTrigger would count it first.
        ++curTriggerNum;
        // This trigger's monsters (the `_tmpDmgeMons`), filled by the handler.
        ScratchList<MonsterPtr> targets;
        Guarded([&] { _curHandler->OnTrigger(targets); });
        for (const MonsterPtr& mons : targets) HandleMonsDmge(*mons);
    }
    // An item that one of its hits has ended has no handler left to complete with.
    if (!stepTriggers.empty() || isDestroy) return;
    _isComplete = true;
    overTimeDelta = kOverTimeDelta;
    Guarded([this] { _curHandler->OnComplete(); });
    overTime = TimeUtils::gameTime + overTimeDelta;
}

void AOESkillItem::TearDown() {
    _curHandler = nullptr;
    _isComplete = false;
    overTime = std::numeric_limits<float>::max();
    stepTriggers.clear();
}

void AOESkillItem::HandleMonsDmge(Monster& mons) {
    // Once a hit has ended the item, the rest of its list would be struck by an item with no record or handler.
    if (isDestroy || mons.IsGone() || !mons.IsOnSideOf(GetOwnerPlayerUid())) return;
    MonsHitData hit = NewHit();
    // Its error is logged as every guarded hook's is, at the exception level and with the place it came from.
    Guarded([&] { _curHandler->OnBeforeHit(mons, hit); });
    const MonsHitResult result = Strike(mons, hit);
    if (!RecordHit(result, mons)) return;
    Guarded([&] { _curHandler->OnHitResult(result, mons); });
    if (!mons.IsGone() && _curHandler) ShowHit(mons);
}

bool AOESkillItem::CheckIsNeedPlayOnlyOneSoundInCfgTime() const {
    if (skillID != SkillID::BraveShoot) return false;
    const NewSkillItemData* bullet = FindValue(newSkillItemData.skillData->skillItemDict, SkillItemID::BraveShoot);
    return bullet && bullet->pierceCount.Value() > kLoudPierceCount;
}

void AOESkillItem::ShowHit(const Monster& mons) const {
    const SkillData& skill = *newSkillItemData.skillData;
    if (newSkillItemData.hitAudio != 0) {
        const int gap = SoundManager::kRepeatGuardMs * (CheckIsNeedPlayOnlyOneSoundInCfgTime() ? 2 : 1);
        SoundManager::Instance().PlaySound(newSkillItemData.hitAudio, 0, CheckIsNeedPlayOnlyOneSoundOnHit(), true, gap);
    }
    if (_curHandler->IsNeedPlayEffectInComplete()) return;
    skill.PlayFx(newSkillItemData.hitFx, {.position = mons.pos, .lifeTime = kHitFxMs});
}

}  // namespace wk
