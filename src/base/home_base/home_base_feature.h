#pragma once

namespace wk {

/// The home base and its talent tree: managers, the map panel, its windows and the base currencies' caps.
void RegisterHomeBaseFeature();

}  // namespace wk
