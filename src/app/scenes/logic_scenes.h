#pragma once

namespace wk {

/// Makes "Login", "Lobby" and "Battle" known to the scene manager.
void RegisterLogicScenes();

}  // namespace wk
