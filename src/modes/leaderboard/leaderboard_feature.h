#pragma once

namespace wk {

/// The leaderboard service, the leaderboard window and its pages, the tier rewards and the region picker.
void RegisterLeaderboardFeature();

}  // namespace wk
