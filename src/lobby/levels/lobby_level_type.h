#pragma once

#include "engine/base/enum.h"

namespace wk {

/// Which list of campaign levels is meant.
WK_ENUM(LobbyLevelType, None, Normal, Elite);

}  // namespace wk
