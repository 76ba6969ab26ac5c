#pragma once

#include <cstdint>
#include <map>

#include "standin/player.h"

namespace wk::standin {

/// One workshop of a player: level 0 while locked.
struct WorkshopLine {
    int level = 0;
    /// When the running level-up ends; 0 when none runs.
    int64_t upgradeEnd = 0;
    /// When the slot in work is done, and which slot that is; 0 when every slot waits to be emptied.
    int64_t makingEnd = 0;
    int makingSlot = 0;
    /// By slot id, from 1: the slot's reward status.
    std::map<int, int> slots;
    WK_STATE(WorkshopLine, level, upgradeEnd, makingEnd, makingSlot, slots)
};

struct WorkshopLines {
    std::map<int, WorkshopLine> lines;
    WK_STATE(WorkshopLines, lines)
};

}  // namespace wk::standin
