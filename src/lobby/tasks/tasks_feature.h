#pragma once

namespace wk {

/// The task store, the main line, and the window of daily and weekly tasks and achievements.
void RegisterTasksFeature();

}  // namespace wk
