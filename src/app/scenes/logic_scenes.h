#pragma once

namespace wk {

/// Makes "Login", "Lobby", "Battle" and "PVPTest" known to the scene manager.
void RegisterLogicScenes();

}  // namespace wk
