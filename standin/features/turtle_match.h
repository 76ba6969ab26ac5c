#pragma once

namespace wk::standin {

class Player;

namespace turtle_match {

/// The running round's scores as though the player had played it: its last game, its best and its total.
void SetScores(Player& player, int last, int best, int total);

}  // namespace turtle_match
}  // namespace wk::standin
