#pragma once

#include <map>
#include <vector>

#include "standin/player.h"

namespace wk::standin {

/// The combat skills that a player has unlocked, at their levels, and the two that are equipped (0 for an empty slot).
struct ActiveSkills {
    std::map<int, int> levels;
    std::vector<int> slots{0, 0};
    WK_STATE(ActiveSkills, levels, slots)
};

}  // namespace wk::standin
