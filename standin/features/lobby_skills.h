#pragma once

#include <map>

#include "standin/player.h"

namespace wk::standin {

/// The levels of a player's lobby skills; a skill that is not listed is at level 0.
struct LobbySkills {
    std::map<int, int> levels;
    /// Counts quick studies, so that ties between skills are broken in turn and not at random.
    int studies = 0;
    WK_STATE(LobbySkills, levels, studies)
};

}  // namespace wk::standin
