#pragma once

#include "battle/actors/mons_hit.h"

namespace wk {

/// Weighs a hit against a living monster's defences and takes the HP. `Monster::DoHit` tells the listeners.
MonsHitResult ResolveHit(Monster& mons, const MonsHitData& hit);

}  // namespace wk
