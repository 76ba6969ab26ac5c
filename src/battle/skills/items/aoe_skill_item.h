#pragma once

#include <deque>
#include <limits>

#include "battle/skills/items/skill_item_base.h"

namespace wk {

class AOESkillItem;

/// As it stands: `dmgeCount` triggers `dmgeInterval` apart, on a circle of `dmgeRange`, with conditions and debuffs.
/// A handler is made for one item, so its hooks are not handed the item: `curSkillItem` is it.
class AOESkillItemHandlerBase : public SkillItemHandlerBase {
public:
    void OnSetInitData() override { QueueTriggers(); }
    void OnInitComplete() override { ReportCast(); }
    /// Appends whom this trigger hits, the item's `_tmpDmgeMons`. `curTriggerNum` already counts it.
    virtual void OnTrigger(MonsterList& targets) { FindInRange(targets); }
    virtual void OnBeforeHit(Monster& mons, MonsHitData& hit);
    virtual void OnHitResult(const MonsHitResult& result, Monster& mons);
    /// After the last trigger: the place for follow-ups, and to change `overTimeDelta`.
    virtual void OnComplete() {}
    /// True when the handler plays `hitFx` itself, in place of one for each hit.
    virtual bool IsNeedPlayEffectInComplete() const { return false; }

    AOESkillItem* curSkillItem = nullptr;

protected:
    /// `rounds` times the record's count, the first after `delay`.
    void QueueTriggers(float delay = 0, int rounds = 1) const;
    void TriggerAfter(float delay) const;
    /// The monsters within half the range of where the item is now.
    void FindInRange(MonsterList& targets) const;
    /// Both kinds of hit condition.
    void ReportHits(Monster& mons) const;
};

/// An item that hits the monsters its handler picks, at queued times: a blast, a field, a beam.
class AOESkillItem final : public SkillItemBase {
public:
    /// The position that `OnInit` would take: an item is made for one use, so it is given at construction.
    explicit AOESkillItem(Vec3 pos) : SkillItemBase(SkillItemType::AOESkillItem), targetPos(pos) {}

    /// Runs at most one queued trigger.
    void TryTrigger();
    /// One hit.
    void HandleMonsDmge(Monster& mons);
    /// Both read the item's own record.
    bool CheckIsNeedPlayOnlyOneSoundOnHit() const override { return skillID == SkillID::Barrel; }
    /// The hits of a gun that pierces many keep their sound apart for twice as long.
    bool CheckIsNeedPlayOnlyOneSoundInCfgTime() const;

    /// Where it was spawned. Public, like `stepTriggers` and `overTimeDelta`, so without the leading underscore of
    /// `_targetPos`, `_stepTriggers` and `_overTimeDelta`.
    Vec3 targetPos;
    /// Times on the battle clock. At most one is used a frame.
    std::deque<float> stepTriggers;
    /// How long it stays after its last trigger.
    static constexpr float kOverTimeDelta = 0.3f;
    float overTimeDelta = kOverTimeDelta;
    float overTime = std::numeric_limits<float>::max();

    /// Its `curHandler`.
    AOESkillItemHandlerBase* Handler() const { return _curHandler; }

private:
    std::unique_ptr<SkillItemHandlerBase> SetUp() override;
    void Place() override;
    void Step(bool isStarting) override;
    void TearDown() override;
    void ShowHit(const Monster& mons) const;

    AOESkillItemHandlerBase* _curHandler = nullptr;
    bool _isComplete = false;
};

}  // namespace wk
