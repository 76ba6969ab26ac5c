#pragma once

#include <memory>
#include <vector>

#include "config/array.h"
#include "engine/base/ordered_map.h"

namespace wk {

/// One battle bonus: element 0 is the condition's id, the rest are its parameters. Reading past the end throws.
using ConditionRow = Configs::Array<float>;
using ConditionRows = std::vector<ConditionRow>;
/// Rows by their condition id.
using ConditionMap = OrderedMap<int, ConditionRows>;

/// A row attached to a skill. The combat record and the skill share it, and some conditions keep their state in it.
using SharedCondition = std::shared_ptr<ConditionRow>;
using SharedConditions = std::vector<SharedCondition>;

}  // namespace wk
