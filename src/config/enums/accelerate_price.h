#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace wk {

/// The diamond price of finishing a home-base job with so many seconds left: 10 diamonds a step, the steps longer as
/// the time grows. The game shows it and the server charges it.
constexpr int64_t AccelerateDiamonds(int64_t secondsLeft) {
    constexpr int64_t kMinute = 60, kHour = 3600, kDay = 86400;
    if (secondsLeft < 1) return 0;
    if (secondsLeft < kMinute) return 10;
    if (secondsLeft < kHour) return ((secondsLeft - kMinute) / 186 + 1) * 10;
    if (secondsLeft < kDay) return ((secondsLeft - kHour) / 345 + 20) * 10;
    return ((secondsLeft - kDay) / 700 + 260) * 10;
}

/// The same price as an item count: a job ending too far ahead for one costs the largest count, never a negative one.
constexpr int AccelerateDiamondCount(int64_t secondsLeft) {
    return static_cast<int>(std::min<int64_t>(AccelerateDiamonds(secondsLeft), std::numeric_limits<int>::max()));
}

}  // namespace wk
