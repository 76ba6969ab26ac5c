#pragma once

namespace wk {

/// Makes "Login", "Lobby", "Battle" and "PVPTest" known to the scene manager, in that order. The scenes live above
/// the core, so the start-up fills the registry from here rather than the registry itself.
void RegisterLogicScenes();

}  // namespace wk
