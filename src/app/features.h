#pragma once

namespace wk {

/// Lets every feature add its managers, windows and hooks. Ranks decide the order in which those run, not this list.
void RegisterFeatures();

}  // namespace wk
