#pragma once

#include "engine/task/task.h"

namespace wk {

/// What the battle's rules need of its window.
class BattleScreen {
public:
    static Task<> Open();
    static bool IsOpen();
    /// Whether the choice of three is on screen.
    static bool IsShowingSkillOptions();
    static void OfferRevive();

    /// Battles run without their window; whoever runs them answers the choice events.
    static inline bool isHeadless = false;
};

}  // namespace wk
