#pragma once

#include <span>
#include <string>
#include <vector>

namespace wk {

/// Words the [type, parameter...] conditions of the growth systems by the `SetSkillType` table.
class CommConditionHelper {
public:
    /// Empty for an unknown type or no parameters.
    static std::string GetOneConditionDesByIDAndParams(int conditionID, std::span<const float> conditionParam);
    /// The head without its type, followed by the parameters.
    static std::vector<float> ReorgnizationConditions(std::span<const float> head, std::span<const float> parameters);
};

}  // namespace wk
