#pragma once

#include <functional>

namespace wk {

/// The moments at which features do their share of a common job.
enum class Phase {
    ManagerInit,      ///< Once, at start-up. A failure stops the start-up.
    PlayerDataInit,   ///< Once, inside the player data manager's own start-up. A failure stops the start-up.
    Update,           ///< Every frame, once start-up is complete.
    LateUpdate,       ///< Every frame, after all updates.
    FirstLobbyEntry,  ///< The first time the lobby is entered in this process.
    MainViewShow,     ///< Whenever the lobby's main view is shown.
    BattleTabShow,    ///< Whenever the lobby's battle tab is shown.
    Count,
};

/// Ranked steps by phase, so that a feature joins a common sequence from a file of its own.
class Hooks {
public:
    /// Steps run by ascending rank; equal ranks in the order they were added.
    static void Add(Phase phase, int rank, std::function<void()> step);
    /// Outside the two start-up phases, a failing step is logged and the others still run.
    static void Run(Phase phase);
};

}  // namespace wk
