#pragma once

#include "core/port.h"
#include "engine/scene/node.h"

namespace wk::ports {

/// The lobby's button for a function id: the main view's, or else the battle tab's. Null when there is none.
inline Port<Ref<Node>(int functionId)> LobbyButtonOf;

}  // namespace wk::ports
