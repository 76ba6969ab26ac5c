#pragma once

namespace wk {

/// The limited packs that the server unlocks by function, and the endless gifts of the lobby.
void RegisterLimitPacksFeature();

}  // namespace wk
