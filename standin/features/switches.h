#pragma once

#include <vector>

#include "standin/state.h"

namespace wk::standin {

/// The A/B tests an operator has put the player in: the tested function's id, with no end.
struct AbTests {
    std::vector<int> functions;
    WK_STATE(AbTests, functions)
};

}  // namespace wk::standin
