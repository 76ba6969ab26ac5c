#pragma once

#include "tools/drive/driver.h"

namespace wk::drive {

/// Taps the target if it is within reach now.
bool TapIfReachable(Driver& driver, std::string_view target);

/// Does the one thing that the story, the guide or a pop-up is asking for, if any is, and lets a moment pass.
void FollowPrompt(Driver& driver);

/// Follows the prompts and, once there are none, starts the first level not yet passed. Returns as the battle loads.
void GoToNextBattle(Driver& driver);

}  // namespace wk::drive
