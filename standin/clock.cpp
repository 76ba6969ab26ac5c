/*
 * Converts Unix seconds to local day, week and month numbers, and day numbers back to the second
 * they start at. Weeks and months are worked out from days, so all turn at local midnight.
 */
#include "standin/clock.h"

#include <chrono>

#include "engine/base/time.h"

namespace wk::standin {
namespace {

// 1 January 1970 was a Thursday.
constexpr int64_t kDaysSinceMonday = 3;
constexpr int64_t kDaysPerWeek = 7;
constexpr int64_t kMonthsPerYear = 12;

std::chrono::year_month_day DateOf(int64_t unixSeconds) {
    return std::chrono::sys_days{std::chrono::days{Clock::DayOf(unixSeconds)}};
}

}  // namespace

int64_t Clock::Now() const { return Time::UtcMilliseconds() / 1000 + offset_; }

int64_t Clock::DayOf(int64_t unixSeconds) {
    return (unixSeconds + Time::LocalOffsetSeconds(unixSeconds)) / kSecondsPerDay;
}

int64_t Clock::StartOfDay(int64_t day) { return day * kSecondsPerDay - Time::LocalOffsetSeconds(day * kSecondsPerDay); }

// Day 3, a Sunday, gives 6 / 7 = 0 and day 4 gives 7 / 7 = 1, so the number changes on Mondays.
int64_t Clock::ThisWeek() const { return (Today() + kDaysSinceMonday) / kDaysPerWeek; }

int64_t Clock::NextMonday() const { return StartOfDay((ThisWeek() + 1) * kDaysPerWeek - kDaysSinceMonday); }

int64_t Clock::MonthOf(int64_t unixSeconds) {
    const auto date = DateOf(unixSeconds);
    // Months run on across years: December 2024 is 24299, January 2025 is 24300.
    return static_cast<int>(date.year()) * kMonthsPerYear + static_cast<unsigned>(date.month()) - 1;
}

int64_t Clock::StartOfNextMonth(int64_t unixSeconds) {
    const auto date = DateOf(unixSeconds);
    // Adding to a year and month carries December into the next year.
    const std::chrono::sys_days first{(date.year() / date.month() + std::chrono::months{1}) / 1};
    return StartOfDay(first.time_since_epoch().count());
}

}  // namespace wk::standin
