/*
 * Advances the frame clocks and answers calendar questions, from the system or from a virtual
 * calendar tied to `realtime_`. Frame times stay fixed between calls to `Advance`.
 */
#include "engine/base/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace wk {
namespace {

// After a stall the game slows down rather than jumps.
constexpr double kLongestFrame = 1.0 / 3;

struct VirtualCalendar {
    int64_t startMilliseconds;
    double startRealtime;
    int localOffsetSeconds;
};
std::optional<VirtualCalendar> calendar;

}  // namespace

int64_t Time::UtcMilliseconds() {
    using namespace std::chrono;
    // Counts from the anchor taken when the calendar was set: 2.5 real seconds later it reads 2500
    // milliseconds more.
    if (calendar) return calendar->startMilliseconds + std::llround((realtime_ - calendar->startRealtime) * 1000);
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int Time::LocalOffsetSeconds(int64_t unixSeconds) {
    if (calendar) return calendar->localOffsetSeconds;
    const std::time_t instant = unixSeconds;
    std::tm local{};
    return localtime_r(&instant, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

void Time::UseVirtualCalendar(int64_t utcMilliseconds, int localOffsetSeconds) {
    calendar = VirtualCalendar{utcMilliseconds, realtime_, localOffsetSeconds};
}

void Time::Advance(double realSeconds) {
    // The cap comes before the scale. A two-second stall moves `unscaledNow_` by a third of a
    // second but `realtime_` by two.
    unscaledDeltaTime_ = static_cast<float>(std::min(realSeconds, kLongestFrame));
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    now_ += deltaTime_;
    unscaledNow_ += unscaledDeltaTime_;
    realtime_ += realSeconds;
    ++frameCount_;
}

}  // namespace wk
