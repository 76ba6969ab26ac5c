/*
 * Sums bonus values per condition id and turns a bonus type's configured links into ability rows.
 * MergeCondition builds the table that DescribeConditions reads, while the row functions work from
 * the SetSkillType table and treat the first value of a link as its kind.
 */
#include "growth/condition_table.h"

#include <algorithm>

#include "config/tables/set_skill_type.h"
#include "core/text/comm_condition_helper.h"

namespace wk {

void MergeCondition(ConditionTable& table, int conditionId, std::span<const float> values) {
    auto* stored = FindValue(table, conditionId);
    if (!stored) {
        table.emplace(conditionId, std::vector<float>(values.begin(), values.end()));
        return;
    }
    // A later row shorter than the first adds only the values it has: reading on would run past its end.
    const std::size_t shared = std::min(stored->size(), values.size());
    // The first values met fix the length: {0.1, 5} merged with {0.2} gives {0.3, 5}, and surplus
    // values of a longer later row are dropped.
    for (std::size_t i = 0; i < shared; ++i) (*stored)[i] += values[i];
}

std::vector<std::string> DescribeConditions(const ConditionTable& table) {
    std::vector<std::string> lines;
    for (const auto& [id, values] : table)
        lines.push_back(CommConditionHelper::GetOneConditionDesByIDAndParams(id, values));
    return lines;
}

const Configs::Array<float>* ConditionHead(int conditionId) {
    const auto* row = Configs::SetSkillType().Find(conditionId);
    // Both tests are needed: the first guards front(), the second lets AbilityRow read element 0
    // without a check of its own.
    if (!row || row->LinkSkillAttributeID.empty() || row->LinkSkillAttributeID.front().empty()) return nullptr;
    return &row->LinkSkillAttributeID.front();
}

ConditionRow AbilityRow(int conditionId, std::span<const float> parameters) {
    const auto* head = ConditionHead(conditionId);
    // Only the first link counts here, so an ability link further down the list yields nothing.
    if (!head || static_cast<int>((*head)[0]) != static_cast<int>(ConditionLink::Ability)) return {};
    return ConditionRow(CommConditionHelper::ReorgnizationConditions(*head, parameters));
}

ConditionRows AbilityRowsOfEveryLink(int conditionId, std::span<const float> parameters) {
    ConditionRows rows;
    const auto* row = Configs::SetSkillType().Find(conditionId);
    if (!row) return rows;
    for (const auto& link : row->LinkSkillAttributeID) {
        if (!link.empty() && static_cast<int>(link[0]) == static_cast<int>(ConditionLink::Ability)) {
            rows.emplace_back(CommConditionHelper::ReorgnizationConditions(link, parameters));
        }
    }
    return rows;
}

float ValueAt(std::span<const float> values, int index) {
    // A negative index also gives 0.
    return index >= 0 && index < std::ssize(values) ? values[index] : 0.0f;
}

}  // namespace wk
