#pragma once

#include "core/event.h"

namespace wk {

/// The window was minimised, or shown again.
inline const Event<> kGameEnterBackground{"GameEnterBackground"};
inline const Event<> kGameEnterForeground{"GameEnterForeground"};
/// The last frame has run.
inline const Event<> kOnApplicationQuit{"OnApplicationQuit"};
/// The server clock has moved into a new local day.
inline const Event<> kOnOvernight{"OnOvernight"};

}  // namespace wk
