#pragma once

namespace wk {

/// The gun manager, its battle shares and the gun screens.
void RegisterGunsFeature();

}  // namespace wk
