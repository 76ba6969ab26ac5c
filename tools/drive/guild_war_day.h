#pragma once

#include "tools/drive/driver.h"

namespace wk::drive {

/// A war fight needs a tower, taken while the guilds prepare, and the battle of that war day: the clocks move to the
/// coming week's first war day, the player stations on the middle route, and the day moves on to its battle.
void StationForGuildWarFight(Driver& driver);

}  // namespace wk::drive
