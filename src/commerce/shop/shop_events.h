#pragma once

#include "core/event.h"

namespace wk {

/// A page of the shop has opened; what covers it should close.
inline const Event<> kOnShopPanelOpen{"OnShopPanelOpen"};

}  // namespace wk
