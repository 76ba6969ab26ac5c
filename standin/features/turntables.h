#pragma once

namespace wk::standin {

class Player;

/// Draws on the open turntable of a lobby function `times` times, `count` at a time, paying as a request would: a
/// wheel some draws in. A function without an open turntable draws nothing.
void DrawOnTurntable(Player& player, int functionId, int count, int times);

}  // namespace wk::standin
