#pragma once

namespace wk {

/// Tracked each time the rescue window is opened by a lobby icon or by the news of a rescue.
inline constexpr const char* kRescueViewOpened = "openSOSView";

/// The lobby's pop-ups of the rescues: the rescue window once for a new player, and the news of a rescue.
void RegisterRescuePopUps();

}  // namespace wk
