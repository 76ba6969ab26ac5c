#pragma once

#include <cstdint>
#include <functional>

#include "standin/player.h"

/// The activity board type is one board per rank id (an activity's own id, or a fixed one): each activity adds the
/// score that places its players. A board whose rank id has prize bands pays them by mail when its round ends.
namespace wk::standin::activity_ranks {

/// A player's score on the board; 0 or less keeps the player off it.
using Score = std::function<int64_t(Player&)>;

/// How long a board's standings last before they are settled: a round of the activity of its rank id, or one day of
/// it for a board of today's score.
enum class Period { ActivityRound, Day };

/// Call from a feature's routes block. A rank id has one score.
void Add(int rankId, Score score, Period period = Period::ActivityRound);

/// A stable score for a seeded player, so that about three in four of them stand on every board, with their own
/// places on each; 0 for the others and for real players.
int64_t SeededScore(const Player& player, int rankId, int64_t most);

}  // namespace wk::standin::activity_ranks
