#pragma once

#include <span>
#include <string>
#include <vector>

#include "config/array.h"

namespace wk {

/// Words the [type, parameter...] conditions of the growth systems by the `SetSkillType` table.
class CommConditionHelper {
public:
    /// Empty for an unknown type or no parameters.
    static std::string GetOneConditionDesByIDAndParams(int conditionID, std::span<const float> conditionParam);
    /// The text of each [type, parameter...] row in order; rows without a parameter give an empty text.
    static std::vector<std::string> GetConditionDesList(const Configs::Array<Configs::Array<float>>& rows);
    /// The head without its type, followed by the parameters.
    static std::vector<float> ReorgnizationConditions(std::span<const float> condtionsHead,
                                                      std::span<const float> conditionParams);
};

}  // namespace wk
