#pragma once

namespace wk {

/// The challenge, sign-in and sprint of a player's first week, and the feature preview.
void RegisterNoviceEventsFeature();

}  // namespace wk
