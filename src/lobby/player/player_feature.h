#pragma once

namespace wk {

/// The player's data, function unlocks, A/B tests and extended rewards.
void RegisterPlayerFeature();

}  // namespace wk
