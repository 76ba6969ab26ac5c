#pragma once

#include "battle/battle_fwd.h"
#include "battle/data/condition.h"
#include "battle/data/delta_val.h"
#include "battle/skills/skill_id.h"
#include "engine/base/object.h"

namespace wk {

/// How a skill's range is measured: as a distance, or as a height above its owner.
enum class SkillAttackType { None, Circle, Rectangle };

/// The numbers of one skill of one player, as upgrades and conditions have changed them.
class SkillData : public Object {
public:
    bool HaveCondition(int conditionId) const { return GetCondition(conditionId) != nullptr; }
    /// Null when the skill has none of that id.
    const SharedConditions* GetCondition(int conditionId) const;
    /// The first row of the id that names the skill, and the item or 0, at those positions; null when none does.
    ConditionRow* GetConditionVal(int conditionId, SkillID skill, SkillItemID item, int skillIDIndex,
                                  int skillItemIndex) const;

    Player* owner = nullptr;
    SkillID skillID{};
    SkillAttackType attackType = SkillAttackType::None;
    DeltaValFloat attackRange;
    DeltaValFloat castSkillInterval;

    double totalDmge = 0;
    int totalKilledMonsNum = 0;
    float unlockTime = 0;  ///< Seconds for which the skill has been unlocked.
};

}  // namespace wk
