#include "standin/clock.h"

#include "engine/base/time.h"

namespace wk::standin {
namespace {

// 1 January 1970 was a Thursday.
constexpr int64_t kDaysSinceMonday = 3;
constexpr int64_t kDaysPerWeek = 7;

}  // namespace

int64_t Clock::Now() const { return Time::UtcMilliseconds() / 1000 + offset_; }

int64_t Clock::DayOf(int64_t unixSeconds) {
    return (unixSeconds + Time::LocalOffsetSeconds(unixSeconds)) / kSecondsPerDay;
}

int64_t Clock::StartOfDay(int64_t day) { return day * kSecondsPerDay - Time::LocalOffsetSeconds(day * kSecondsPerDay); }

int64_t Clock::ThisWeek() const { return (Today() + kDaysSinceMonday) / kDaysPerWeek; }

int64_t Clock::NextMonday() const { return StartOfDay((ThisWeek() + 1) * kDaysPerWeek - kDaysSinceMonday); }

}  // namespace wk::standin
