#pragma once

namespace wk {

/// The shop's managers, requests and windows.
void RegisterShopFeature();

}  // namespace wk
