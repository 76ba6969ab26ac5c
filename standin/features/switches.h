#pragma once

#include <cstdint>
#include <vector>

#include "config/array.h"
#include "standin/state.h"

namespace wk::standin {

class Player;

/// The kinds of an unlock condition [kind, value] that the client checks: main levels passed, the player's level, and
/// the role's days under two numbers. It skips any other kind, so the stand-in does too.
inline constexpr int kByPassedLevel = 1;
inline constexpr int kByPlayerLevel = 2;
inline constexpr int kByRoleDays = 4;
inline constexpr int kByRoleDaysToo = 6;

/// Whether the player meets an unlock condition [kind, value]; one without a value, or of a kind that the client
/// skips, asks nothing.
bool MeetsUnlockCondition(Player& player, const Configs::Array<int32_t>& condition);

/// Whether a function of the function table is open to the player: its switch, then each of its unlock conditions. A
/// function without a row is closed.
bool IsFunctionUnlocked(Player& player, int function);
/// Refuses a request of a function that is not open to the player, with the words and status that the client shows
/// for it: the first condition unmet, or "暂未开放" for one switched off.
void RequireFunctionUnlocked(Player& player, int function);

/// The A/B tests an operator has put the player in: the tested function's id, with no end.
struct AbTests {
    std::vector<int> functions;
    WK_STATE(AbTests, functions)
};

/// Whether the login sends players through the helicopter demo before the lobby; off unless an operator turns it on.
struct DemoRoad {
    bool open = false;
    WK_STATE(DemoRoad, open)
};

}  // namespace wk::standin
