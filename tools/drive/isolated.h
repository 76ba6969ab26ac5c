#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tools/drive/failure.h"

namespace wk::drive {

/// Runs each job in a process of its own, `parallel` at a time, and returns the faults of each. An exception, a crash
/// and a hang are faults too. A process has room for one client only, so this one must not have started its own.
std::vector<Faults> RunIsolated(const std::vector<std::function<Faults()>>& jobs, unsigned parallel,
                                std::chrono::seconds limit);

}  // namespace wk::drive
