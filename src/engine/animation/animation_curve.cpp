#include "engine/animation/animation_curve.h"

namespace wk {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto after = std::ranges::upper_bound(keys, time, {}, [](const Vec2& key) { return key.x; });
    if (after == keys.begin()) return keys.front().y;
    if (after == keys.end()) return keys.back().y;
    const Vec2& before = *std::prev(after);
    const float share = (time - before.x) / (after->x - before.x);
    return Lerp(before.y, after->y, smooth ? glm::smoothstep(0.0f, 1.0f, share) : share);
}

}  // namespace wk
