#pragma once

#include <span>
#include <string>
#include <vector>

#include "battle/data/condition.h"
#include "engine/base/ordered_map.h"

namespace wk {

/// Bonuses merged by condition id, in the order their ids were first met.
using ConditionTable = OrderedMap<int, std::vector<float>>;

/// How a bonus type reaches a battle: the first value of its `SetSkillType` row's first link.
enum class ConditionLink { Ability = 5, FromHead = 2, AttackAttribute = 4 };

/// Adds a copy under a new id, or the values element by element over the shorter of the two lengths.
void MergeCondition(ConditionTable& table, int conditionId, std::span<const float> values);
/// One description line per entry, in the table's order.
std::vector<std::string> DescribeConditions(const ConditionTable& table);
/// The first link of a bonus type, or null without a row or links.
const Configs::Array<float>* ConditionHead(int conditionId);
/// The ability row of a bonus whose head is of the ability kind; empty for another kind.
ConditionRow AbilityRow(int conditionId, std::span<const float> parameters);
/// One ability row for every link of the ability kind, in link order; none when no link is of that kind.
ConditionRows AbilityRowsOfEveryLink(int conditionId, std::span<const float> parameters);
/// The value at `index`, or 0 past the end.
float ValueAt(std::span<const float> values, int index);

}  // namespace wk
