#pragma once

#include <cstdint>
#include <vector>

#include "proto/activity/ctl_monopoly.pb.h"
#include "standin/player.h"

namespace wk::Configs {
struct ActivityItem;
struct ExploreBaseConfigItem;
struct FutureExploreItem;
}  // namespace wk::Configs

/// What the maze and the board game share: a ring of cells from `FutureExplore`, a piece that walks it, and the
/// activity that the board belongs to.
namespace wk::standin::dice_board {

/// The map's cells in their order on the ring.
std::vector<const Configs::FutureExploreItem*> CellsOf(int mapId);
md::MonopolyGridCfg GridOf(const Configs::FutureExploreItem& cell);
/// The maps whose activity belongs to the function.
std::vector<const Configs::ExploreBaseConfigItem*> MapsOf(int functionId);

/// The board's activity row; refuses the request when the activity is not running.
const Configs::ActivityItem& RunningActivityOf(Player& player, const Configs::ExploreBaseConfigItem& map);
/// When the activity's round began: a board's progress belongs to one round.
int64_t RoundOf(Player& player, const Configs::ActivityItem& activity);

/// The map that a request names; refuses the request when there is none.
const Configs::ExploreBaseConfigItem& MapOf(int mapId);

/// The player's piece, a state with the `round` it belongs to, for the activity's running round: a new round starts
/// it afresh.
template <class Piece>
Piece& PieceOfRound(Player& player, const Configs::ActivityItem& activity) {
    Piece& piece = player.State<Piece>();
    if (const int64_t round = RoundOf(player, activity); piece.round != round) {
        piece = Piece();
        piece.round = round;
    }
    return piece;
}

/// Moves the piece `points` cells round a ring of `cells`; returns the laps completed on the way.
int Walk(int& position, int points, int cells);

}  // namespace wk::standin::dice_board
