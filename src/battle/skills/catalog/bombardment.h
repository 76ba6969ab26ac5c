#pragma once

// What the skills that throw or drop things on the field have in common.

#include "battle/skills/skill_kit.h"

namespace wk {

/// An area item that travels to its target and bursts there, with `hitFx` and the row's `ParamString`.
class LandingHandler : public AOESkillItemHandlerBase {
public:
    void OnInitComplete() override;
    void OnUpdate() override;
    void OnTrigger(MonsterList& targets) override;
    void OnComplete() override;

protected:
    /// Queues the landing. An item that is never launched stays where it is.
    void Launch(float seconds);
    bool IsLaunched() const { return isLaunched_; }
    /// How long the record's speed takes from its `castSkillPoint` to the target.
    float FlightTime() const;
    /// Places the logic node for a share of the flight; 1 is on the target.
    virtual void Pose(Node& body, float progress) const = 0;

private:
    bool isLaunched_ = false;
    float launchTime_ = 0;
    float _moveTime = 0;
};

/// A caster that conditions may ask for extra drops.
class BombardCaster : public SkillCasterBase {
public:
    /// Where a drop starts: the map's origin, or the hero's cast point.
    enum class Drop { FromOrigin, FromCastPoint };

    /// Drops as many as the condition says, at its damage rate, each on whom `pick` then names. They count for nothing.
    void ConditionDrop(const ConditionCast& cast, const std::function<MonsterPtr()>& pick,
                       Drop from = Drop::FromOrigin);
};

/// The cast of a combat skill: the item's parameters say how many, and how far apart. They spread over the monsters.
class SalvoCaster : public SkillCasterBase {
public:
    explicit SalvoCaster(SkillItemID item) : item_(item) {}
    void OnInit(Monster* target, bool isAutoCastSkill) override;

private:
    SkillItemID item_;
};

/// The caster of one combat skill, whose salvo is of that item.
template <SkillItemID kItem>
class SalvoCasterOf final : public SalvoCaster {
public:
    SalvoCasterOf() : SalvoCaster(kItem) {}
};

/// What a salvo skill does with an item that a condition grants it: nothing, unlock it (making it when missing), or
/// make it unlocked only when missing, so that a record the skill has keeps its lock.
enum class GrantedItems { Ignored, Unlocked, AddedWhenMissing };

/// A combat skill that is one salvo of its caster's area item.
template <class Caster, class Handler, GrantedItems kGranted = GrantedItems::Unlocked>
class SalvoSkill final : public SkillBase {
public:
    WK_SKILL_HANDLER(AOE, Handler)

    void HandleAddSkillItemData(SkillItemID id, const ConditionRow&) override {
        if constexpr (kGranted == GrantedItems::Unlocked) skillData->Unlock(id);
        if constexpr (kGranted == GrantedItems::AddedWhenMissing) {
            if (!skillData->HaveSkillItemData(id)) skillData->AddSkillItemData(id, true);
        }
    }

    bool OnCastSkill() override { return CastAt<Caster>(skillData->FindTarget()); }
};

/// The monsters clear of the item's own area, yet within the diameter that its first parameter gives.
void FindHopCandidates(const NewSkillItemData& record, Vec2 from, ScratchList<MonsterPtr>& found);
/// A random one of those.
MonsterPtr FindHopTarget(const NewSkillItemData& record, Vec2 from);
/// Whether it stands in an item's core. The parameters from `first` on are its diameter and its growth.
bool IsInCore(const Monster& mons, Vec2 center, const NewSkillItemData& record, int first = 0);

}  // namespace wk
