#pragma once

namespace wk {

/// The turtle match: its manager, the board and its windows, and the activity task window.
void RegisterTurtleMatchFeature();

}  // namespace wk
