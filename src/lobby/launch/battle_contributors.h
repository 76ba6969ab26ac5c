#pragma once

#include <functional>
#include <map>

#include "battle/battle_fwd.h"
#include "battle/battle_mode.h"
#include "battle/data/attack_attr.h"
#include "battle/data/condition.h"
#include "battle/skills/skill_id.h"
#include "core/port.h"

namespace md {
class CommonPlayerBattleLinkData;
}

namespace wk {

/// A kind of bonus that several growth systems can give. Values are fractions, except for `Act` and `Penetrate`.
WK_ENUM(EChipSkillType, Act = 101, Crit = 102, SkillDamage = 114, CD = 117, CritDamage = 118, SkillSpeed = 120,
        Penetrate = 123, DamageFloat = 124, HitRate = 125, DemageTotalRate = 126, CritAndCrtiDamage = 307,
        FortressAddHp = 331);

/// One participant on the way into a battle. It may be another player, so read `link` and never the lobby's data.
struct BattleEntrant {
    const md::CommonPlayerBattleLinkData& link;
    BattleMode mode = BattleMode::None;
    int level = 0;
};

/// The order in which condition rows are merged; a later source's rows go in front. It decides how they stack.
enum class ConditionSource { Chips, Fortress, Gun, Heroes, Guards, Mercenaries, Armour, Collection, Artifacts, Mode };

/// Functions that run by ascending rank, and in the order they were added within one.
template <class Signature, class Rank = int>
class Contributions {
public:
    void Add(Rank rank, std::function<Signature> function) { functions_.emplace(rank, std::move(function)); }
    auto begin() const { return functions_.begin(); }
    auto end() const { return functions_.end(); }

private:
    std::multimap<Rank, std::function<Signature>> functions_;
};

/// What the features add to a participant's combat record; each adds its shares when it registers. Every list has
/// ranks of its own, since float sums and merges depend on their order, and a battle must repeat on every client.
struct BattleContributors {
    using Entrant = const BattleEntrant&;
    using AttackAttributes = OrderedMap<AttackAttr, float>;

    /// For the player's own record, before all else: take the server's copy of the feature's data.
    static inline Contributions<void(const md::CommonPlayerBattleLinkData&)> adoptOwnData;
    /// Summed and rounded to the attack value.
    static inline Contributions<float(Entrant)> baseAttack;
    /// A mode's bonus on the attack value, as a fraction; each is applied and rounded in turn.
    static inline Contributions<float(Entrant)> attackRate;
    /// Summed. `index` picks the value of a kind that has two.
    static inline Contributions<float(Entrant, EChipSkillType kind, int index)> commonAttribute;
    /// Added, in turn, to the record's total damage rate. Not in the backpack mode.
    static inline Contributions<float(Entrant)> totalDamageRate;
    /// Damage bonuses, summed for each attribute.
    static inline Contributions<AttackAttributes(Entrant)> attackAttributes;
    /// Only the fortress's rows count in the backpack mode.
    static inline Contributions<ConditionRows(Entrant), ConditionSource> conditionRows;
    /// Whatever else the feature writes into the record. Runs in the backpack mode too, and before the mercenaries.
    static inline Contributions<void(Entrant, BattleCharacterData&)> fillRecord;

    /// The rows of the chips that work on one skill only.
    static inline Port<OrderedMap<SkillID, ConditionRows>(Entrant)> skillConditionRows;
    /// The level of the gun's shot, which comes from the gun collection.
    static inline Port<int(Entrant)> gunSkillLevel;
};

/// The total of one kind of bonus over all contributors.
float GetCommonAttriAdd(const BattleEntrant& entrant, EChipSkillType kind, int index = 0);

}  // namespace wk
