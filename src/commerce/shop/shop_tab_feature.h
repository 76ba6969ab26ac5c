#pragma once

namespace wk {

/// The lobby's shop tab, its chest sections and the chest windows.
void RegisterShopTabFeature();

}  // namespace wk
