#pragma once

namespace wk {

/// The lobby's own screens: the main view with its tabs, the title bar, the icons and the marquee.
void RegisterLobbyFeature();

}  // namespace wk
