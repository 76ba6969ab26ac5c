#pragma once

#include <span>
#include <string>

#include "battle/data/condition.h"

namespace wk {

/// Turns condition rows into numbers in a player's combat and wall records, or hands them to the skill they are for.
class BattleConditionParser {
public:
    /// Applies the rows in order, leaving out the ids of `skipList`. A row that is too short is logged and left out.
    static void Parser(const std::string& uid, std::span<const ConditionRow> rows, std::span<const int> skipList = {});
};

}  // namespace wk
