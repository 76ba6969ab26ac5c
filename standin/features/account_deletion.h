#pragma once

namespace wk::standin {

class Player;

/// A deleted account is kept for this many days, counting the day it was deleted; a login within them takes the
/// deletion back.
inline constexpr int kDeletionGraceDays = 15;

/// Whether the player's account still stands. One whose grace period is over is deleted now; a login ends a pending
/// deletion.
bool SettleDeletion(Player& player, bool isLogin);

}  // namespace wk::standin
