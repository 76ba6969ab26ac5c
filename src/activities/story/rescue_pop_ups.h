#pragma once

namespace wk {

/// The lobby's pop-ups of the rescues: the rescue window once for a new player, and the news of a rescue.
void RegisterRescuePopUps();

}  // namespace wk
