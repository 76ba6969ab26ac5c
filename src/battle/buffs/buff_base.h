#pragma once

#include <vector>

#include "battle/actors/monster_effect.h"
#include "battle/buffs/buff_comp.h"
#include "battle/buffs/buff_data.h"
#include "battle/data/attack_attr.h"
#include "battle/data/delta_val.h"

namespace wk::Configs {
struct BuffItem;
}  // namespace wk::Configs

namespace wk {

/// One kind of buff on one monster. Its end lifts the stops that it has put on the monster and silences its listeners.
class BuffBase : public Object {
public:
    void Attach(BuffID id, Monster& owner);
    /// For each application, the first included.
    void OnInit(BuffArgs record, Player* source);
    virtual void OnUpdate() {}
    void SetEffectFollowMonsPos();
    void OnDestroy();

    BuffID buffID = BuffID::None;
    /// Asks to be removed in the next pass.
    bool isOver = false;

protected:
    using Place = MonsterEffect::Place;

    static float Now();

    /// Once, before the first application.
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    /// Calls `OnDamaged` after every hit that hurts the monster and leaves it alive.
    void ListenToDamage();
    virtual void OnDamaged() {}

    void LoadEffectObj();
    void UnloadEffectObj() { effect.Hide(); }
    /// Stops the monster's walk and its strikes.
    void Hold();
    void LetGo();

    /// Null once the buff is destroyed, which any hit on the monster may bring about.
    Monster* mons = nullptr;
    /// Whose skill has applied it last; null for a monster's own. Kept here rather than on DebuffBase, so that one
    /// OnInit serves buffs and debuffs alike; a weak reference, so a destroyed buff need not drop it.
    Ref<Player> sourcePlayer;
    MonsterEffect effect;

private:
    virtual void Apply(BuffArgs record) = 0;

    const Configs::BuffItem* _cfgItem = nullptr;
};

/// What a skill does to a monster. The skill's owner can lengthen it, and the monster can resist it.
class DebuffBase : public BuffBase {
protected:
    ResistRate Resistance() const;
    /// Both change nothing when no player is behind the debuff.
    float DurationFactor() const;
    DeltaValFloatPlain Adjusted(DeltaValFloatPlain duration) const;
    /// One tick of damage over time, if the player is still there.
    void Tick(const Ref<Player>& player, AttackAttr attr, float skillRatio);
};

/// Ties a kind to its record.
template <class Data, class Base = BuffBase, MonsterEffect::Place kPlace = MonsterEffect::Place::OnBody>
class BuffOf : public Base {
public:
    static constexpr BuffID kBuffID = Data::kBuffID;

    BuffOf() { this->effect.place = kPlace; }

private:
    /// Folds a new application into what the earlier ones have left.
    virtual void Merge(const Data& data) = 0;

    void Apply(BuffArgs record) final { Merge(record.As<Data>()); }
};

/// Kinds whose effect is drawn in front of all monsters.
template <class Data, class Base = BuffBase>
using FrontBuffOf = BuffOf<Data, Base, MonsterEffect::Place::InFront>;

/// Whether a record for `attr` applies to a hit of these attributes.
constexpr bool AttrApplies(AttackAttr attr, int attackAttrs) {
    return attr == AttackAttr::All || HasAttackAttr(attackAttrs, attr);
}

/// Damage rates by attack attribute, each with an end of its own.
class TimedAttrRates {
public:
    /// For the same attribute, the later end and the larger rate win.
    void Add(AttackAttr attr, float endTime, float rate);
    /// False when none is left.
    bool Expire(float now);
    float SumFor(int attackAttrs) const;

private:
    struct Entry {
        AttackAttr attr;
        float endTime;
        float rate;
    };

    std::pmr::vector<Entry> entries_{&BuffComp::Memory()};
};

}  // namespace wk
