#pragma once

#include <limits>

#include "battle/skills/items/skill_item_base.h"

namespace wk {

class QuickenSkillItem;

/// As it stands: the conditions' damage bonuses and triggers, and no debuffs. A handler keeps its own list of whom
/// else a hit reaches, where the item would lend it a `_tmpDmgeMons`. The set-up, start, update and end hooks are those
/// that every kind's handler shares, so `OnUpdate` comes before the two hooks of the hit in the virtual table.
class QuickenSkillItemHandlerBase : public SkillItemHandlerBase {
public:
    void OnInitComplete() override { ReportCast(Condition::kAmmoOnCast); }
    virtual void OnBeforeHit(Monster& mons, MonsHitData& hit);
    /// Also runs, with an empty result, for a monster that has died meanwhile.
    virtual void OnHitResult(const MonsHitResult& result, Monster& mons);

    QuickenSkillItem* curSkillItem = nullptr;
};

/// An item that strikes one monster, once, a moment after it appears where that monster stood.
class QuickenSkillItem final : public SkillItemBase {
public:
    /// From the start to the hit.
    static constexpr float kHitDelay = 0.2f;

    /// The target monster that `OnInit` would take: an item is made for one strike, so it is given at construction.
    explicit QuickenSkillItem(Monster& target);

    /// The hit.
    virtual void OnTrigger();

    /// The `_mons`; its own reference stands for the `lockMonsInstanceId` that a reused item would check.
    MonsterPtr mons;
    /// Public, like `delayOverTime`, so without the leading underscore of `_targetPos` and `_delayOverTime`.
    Vec3 targetPos;
    /// On the battle clock.
    float triggerTime;
    float overTime = std::numeric_limits<float>::max();
    /// How long it stays after its hit.
    float delayOverTime = 0.3f;
    bool isTrigger = false;

private:
    std::unique_ptr<SkillItemHandlerBase> SetUp() override;
    void Place() override;
    void Step(bool isStarting) override;
    void TearDown() override { _curHandler = nullptr; }

    QuickenSkillItemHandlerBase* _curHandler = nullptr;
};

}  // namespace wk
