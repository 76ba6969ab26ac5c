#pragma once

#include "proto/ranking/ctl_season.pb.h"
#include "proto/ranking/db_season.pb.h"
#include "standin/player.h"

// The PvP season as the server keeps it: fixed spans of 14 days, and each player's rank score within the running one.

namespace wk::standin {

struct PvpSeasonState {
    /// The season the score belongs to; a later season resets it first.
    int seasonId = 0;
    int totalRound = 0;
    int bestRankId = 0;
    int bestRankScore = 0;
    WK_STATE(PvpSeasonState, seasonId, totalRound, bestRankId, bestRankScore)
};

namespace pvp_season {

/// The running season: 14 days from a Monday, with an hour of suspension at each end.
md::SeasonCfg CurrentSeason(const Clock& clock);
bool IsSuspended(const Clock& clock);
/// The player's standing, turned over into the running season first.
PvpSeasonState& Of(Player& player);
/// The rank of a score: the highest whose lowest score it reaches; 0 for none.
int RankIdOf(int score);
/// Moves the player's rank score, never below 0; the rank follows the score. Gives the change made.
int MoveScore(Player& player, int change);
md::PlayerSeason Record(Player& player);
/// Tells the player that its season record changed.
void Tell(Player& player);

}  // namespace pvp_season

}  // namespace wk::standin
