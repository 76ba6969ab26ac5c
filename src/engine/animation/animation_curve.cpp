/*
 * Samples a keyed curve by binary search for the two keys around a time, then blends their values
 * by Hermite slopes, smoothstep or a straight line.
 */
#include "engine/animation/animation_curve.h"

namespace wk {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // The first key strictly later than the time, so before.x <= time < after->x and the span
    // below is never zero, even where keys share a time.
    const auto after = std::ranges::upper_bound(keys, time, {}, [](const Vec2& key) { return key.x; });
    if (after == keys.begin()) return keys.front().y;
    if (after == keys.end()) return keys.back().y;
    const Vec2& before = *std::prev(after);
    const float span = after->x - before.x;
    const float share = (time - before.x) / span;
    if (slopes.size() == keys.size()) {
        const size_t at = static_cast<size_t>(std::prev(after) - keys.begin());
        const float s2 = share * share;
        const float s3 = s2 * share;
        // Slopes are per unit of time while share runs from 0 to 1, hence the factor span.
        return (2 * s3 - 3 * s2 + 1) * before.y + (s3 - 2 * s2 + share) * span * slopes[at].y +
               (-2 * s3 + 3 * s2) * after->y + (s3 - s2) * span * slopes[at + 1].x;
    }
    // Keys (0, 0) and (2, 4) at time 0.5 give share 0.25: 1 straight, 0.625 smoothed.
    return Lerp(before.y, after->y, smooth ? glm::smoothstep(0.0f, 1.0f, share) : share);
}

}  // namespace wk
