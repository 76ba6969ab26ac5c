#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <span>

#include "config/array.h"
#include "engine/base/error.h"
#include "engine/base/math.h"
#include "engine/base/random.h"

// Rounding, directions and random picks. To shuffle, use `Random::Shuffle`.

namespace wk::MathUtil {

/// Halves go to the even neighbour.
float NumberRound(float value, int decimals = 0);
/// Picks an id from [id, weight] pairs, or -1. The draw includes both ends, which favours the first pair by one.
int GetRandomWithWeightCfg(std::span<const Configs::Array<int>> pairs);

}  // namespace wk::MathUtil

namespace wk::MyUtils {

inline int64_t RoundToLong(double value) { return Truncate<int64_t>(std::nearbyint(value)); }
inline int64_t CeilToLong(double value) { return Truncate<int64_t>(std::ceil(value)); }
/// The turn about z that points the up axis along `direction`.
Quat RotateToTargetRot(Vec3 direction);
/// Throws for fewer than three numbers.
Vec3 ArrayToVector3(std::span<const float> numbers);
// Numbers widen where they are read, so there is no `IntArrayToLongArray`; tables parse their nested text arrays to
// numbers as they load, which `String2DArrayToOther2DArray` would do later.

/// For what only changes looks: it leaves the battle's generator alone.
template <class Items>
const auto& GetRandomElement(const Items& items) {
    if (std::empty(items)) throw Error("Array is either null or empty.");
    return items[Random::Cosmetic().Range(0, static_cast<int>(std::size(items)))];
}

}  // namespace wk::MyUtils

namespace wk::Utils {

inline bool Reach(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

}  // namespace wk::Utils

namespace wk {

/// The unit vector, or up for one too short to have a direction.
template <class V>
V NoZeroNormalize(const V& v) {
    const V unit = Normalized(v);
    return unit == V(0) ? V(kUp) : unit;
}

}  // namespace wk
