#pragma once

namespace wk {

/// The player's data, function unlocks, A/B tests, extended rewards and the function commons.
void RegisterPlayerFeature();

}  // namespace wk
