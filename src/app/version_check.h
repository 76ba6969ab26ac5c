#pragma once

#include "engine/task/task.h"

namespace wk {

inline constexpr int kVersionAttempts = 9999;

/// In `Master` builds of most channels, takes the resource version, the resource path and the login service from the
/// version server. Without a good reply the build's own values stay. A function of its own rather than a step of
/// `ClientEntrance`: it reads none of the loading screen's state, and tests run it with a short budget.
Task<> GetResVersion(int attempts = kVersionAttempts);

}  // namespace wk
