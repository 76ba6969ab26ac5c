#pragma once

namespace wk {

/// The task store, the main line, activity tasks, and the window of daily and weekly tasks, sign-in and achievements.
void RegisterTasksFeature();

}  // namespace wk
