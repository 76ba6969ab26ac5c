#pragma once

#include "battle/battle_fwd.h"
#include "battle/data/condition.h"
#include "battle/skills/skill_id.h"
#include "engine/base/math.h"

namespace wk {

class SkillItemBase;

/// The ids of the conditions that several skills share. A row starts [id, skill, item or 0] unless said otherwise.
namespace Condition {
inline constexpr int kBonusAgainstBuff = 10022;  ///< [3] buff, [4] damage delta
inline constexpr int kOnItemEnd = 10030;         ///< Each skill reads what follows in its own way.
inline constexpr int kBonusByChance = 10031;     ///< [4] percent, [5] damage delta
inline constexpr int kRefillOnFirstHit = 30010;  ///< [3] every so many, [6] chance
// The next four go on with [3] every so many, [4] the skill and [5] the item to cast.
inline constexpr int kOnHit = 40001;
inline constexpr int kOnCast = 40002;
inline constexpr int kOnFirstHit = 40007;          ///< [6] chance
inline constexpr int kOnNewMonsterHit = 40008;     ///< [6] the most casts for one item
inline constexpr int kAmmoOnCast = 40003;          ///< [3] every so many, [4] rounds
inline constexpr int kOnEmptyMagazine = 40005;     ///< [2] the skill and [3] the item to cast
inline constexpr int kCooldownOnFirstHit = 40009;  ///< [2] 1, [3] every so many, [4] rate, [5] gap, [6] last, items...
}  // namespace Condition

inline SkillID SkillAt(const ConditionRow& row, int index) { return static_cast<SkillID>(Truncate(row[index])); }
inline SkillItemID ItemAt(const ConditionRow& row, int index) { return static_cast<SkillItemID>(Truncate(row[index])); }

struct SkillItemUtils {
    /// A `matchId` of 0 stands for every item.
    static constexpr bool IsMatchSkillItemID(SkillItemID id, SkillItemID matchId) {
        return matchId == SkillItemID{} || matchId == id;
    }
};

/// A condition's request that a skill cast one of its items. A skill's `OnCastSkillItem` takes the condition id, the
/// item id, the hitting item and the value list in this one record rather than as four arguments, so that each
/// condition hook calls every skill alike.
struct ConditionCast {
    bool Is(int condition, SkillItemID item) const { return conditionId == condition && skillItemID == item; }

    int conditionId = 0;
    /// 0 asks for a whole cast.
    SkillItemID skillItemID{};
    const ConditionRow& values;
    /// The monster that was hit and the item that hit it, where the condition knows them.
    Monster* mons = nullptr;
    SkillItemBase* source = nullptr;
};

}  // namespace wk
