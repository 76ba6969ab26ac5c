#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"

namespace wk {

/// What monsters, heroes and mercenaries have in common. Their parts are plain members that their owner drives, with
/// no `ActorCompBase` of their own.
class ActorBase : public Object {
public:
    Vec3 pos{};
    /// On the battle plane; every distance and range goes by it.
    Vec3 planePos{};
    bool isDestroy = false;
};

}  // namespace wk
