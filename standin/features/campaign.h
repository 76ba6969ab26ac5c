#pragma once

#include <map>

#include "proto/battle/db_battlelevel.pb.h"
#include "standin/feature.h"

namespace wk::standin {

/// The levels that the player has played. The highest one passed is the role's `BattleLevel`.
struct Campaign {
    std::map<int, md::BattleLevelData> levels;
    bool hasSeenChallenge = false;
    WK_STATE(Campaign, levels, hasSeenChallenge)
};

/// How one try at a level went.
struct LevelOutcome {
    int stars = 0;
    int seconds = 0;
    float wallShare = 1;
};

/// Keeps the best of a normal level's tries, fills the chests that it earns and unlocks the next level.
void RecordLevel(Player& player, int level, const LevelOutcome& outcome);

}  // namespace wk::standin
