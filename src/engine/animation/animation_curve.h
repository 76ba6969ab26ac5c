#pragma once

#include <vector>

#include "engine/base/math.h"

namespace wk {

/// A value over time, through keys (time, value) in rising order of time. It holds still before and after them.
struct AnimationCurve {
    float Evaluate(float time) const;
    float Length() const { return keys.empty() ? 0 : keys.back().x; }

    std::vector<Vec2> keys;
    /// Eases in and out of each key instead of running straight between them.
    bool smooth = false;
    /// When there is one for each key, the (in, out) slope of each: the curve then runs as a cubic Hermite through the
    /// keys with those slopes, and `smooth` does not count.
    std::vector<Vec2> slopes;
};

}  // namespace wk
