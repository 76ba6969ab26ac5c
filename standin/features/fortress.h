#pragma once

#include <map>

#include "standin/player.h"

namespace wk::standin {

/// A skin of the fortress that the player owns.
struct FortressSkin {
    int star = 0;
    WK_STATE(FortressSkin, star)
};

/// The player's fortress: one level for every skin, the skins owned, the one in use, the level skills and the special
/// skills in the three slots.
struct FortressState {
    int level = 0;
    int current = 0;
    std::map<int, FortressSkin> skins;
    std::map<int, int> skillLevels;
    std::map<int, int> slots;
    WK_STATE(FortressState, level, current, skins, skillLevels, slots)
};

}  // namespace wk::standin
