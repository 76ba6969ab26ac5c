#pragma once

#include <set>

#include "standin/state.h"

namespace wk::standin {

/// The kinds of monster that the player has killed, and those whose reward has been taken.
struct Handbook {
    std::set<int> killed;
    std::set<int> rewarded;
    WK_STATE(Handbook, killed, rewarded)
};

}  // namespace wk::standin
