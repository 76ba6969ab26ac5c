#pragma once

#include <vector>

#include "standin/state.h"

namespace wk::standin {

/// The A/B tests an operator has put the player in: the tested function's id, with no end.
struct AbTests {
    std::vector<int> functions;
    WK_STATE(AbTests, functions)
};

/// Whether the login sends players through the helicopter demo before the lobby; off unless an operator turns it on.
struct DemoRoad {
    bool open = false;
    WK_STATE(DemoRoad, open)
};

}  // namespace wk::standin
