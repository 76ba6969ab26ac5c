#pragma once

namespace wk {

/// The battle passes: their store and service, the pass-check store, and the track purchase window.
void RegisterPassesFeature();

}  // namespace wk
