#pragma once

#include <map>
#include <set>
#include <vector>

#include "battle/skills/skill_data.h"
#include "core/event.h"

namespace wk {

/// Cuts the cooldown of every normal skill by this share of its interval.
inline const Event<float> kOnBattleCDSkillNeedReduceCD{"OnBattleCDSkillNeedReduceCD"};

/// Counts events for one condition row, and acts on every so many. The entry's match item is read from its row ([2])
/// and its action is the hook's: every entry of one list has the same action.
struct TriggerCounter {
    /// An action that returns false is tried again at the next event.
    template <class F>
    void Count(float needed, F action) {
        if (static_cast<float>(++count) < needed) return;
        // Cleared first: the action may cause events that come back here.
        const int reached = std::exchange(count, 0);
        if (!action(*row)) count += reached;
    }

    ConditionRow* row = nullptr;
    int count = 0;
};

/// The conditions of one skill that fire on every so many casts or hits of its items.
class SkillData::BaseData : public Object {
public:
    virtual void OnInit(SkillData& skillData);
    /// Ending the object stands for `_isDestroy`: a count that fires afterwards casts nothing.
    virtual void OnDestroy() { MarkDead(); }

    virtual void OnHitMons(Monster& mons, SkillItemID id, SkillItemBase& item);
    /// One item counts each monster once.
    virtual void OnHitMonsNeedFilter(Monster& mons, SkillItemID id, int itemInstanceId);
    virtual void OnCastSkillItem(SkillItemID id);
    void OnFirstHitMons(SkillItemID id);
    void OnItemDestroyed(int itemInstanceId);

protected:
    using Counters = std::vector<TriggerCounter>;

    Counters CountersOf(int conditionId) const;
    /// Hands the request to the skill that the condition names. False when it is to be tried again.
    bool Cast(SkillID target, const ConditionCast& cast) const;

private:
    struct FilteredCounter : TriggerCounter {
        struct ItemHits {
            int fires = 0;
            std::set<int> monsters;
        };
        std::map<int, ItemHits> byItem;
    };

    bool CastRow(const ConditionRow& row, Monster* mons = nullptr, SkillItemBase* source = nullptr) const;
    BraveShoot* Gun() const;

    Counters _hitMonsMatchActList;
    std::vector<FilteredCounter> _hitMonsIgnoreRepeatHitMatchActList;
    Counters _castSkillItemReloadActList, _castSkillItemNumMatchActList;
    /// The first hits' counters: those that cast (40007), then those that refill the gun (30010).
    Counters _firstHitMonsMatchActList, refillOnFirstHit_;
    /// Those that cut cooldowns (40009).
    Counters _firstHitMonsMatchAct02List;

protected:
    SkillData* _skillData = nullptr;
};

}  // namespace wk
