#pragma once

#include <cstdint>

namespace wk::standin {

inline constexpr int64_t kSecondsPerMinute = 60;
inline constexpr int64_t kSecondsPerHour = 3600;
inline constexpr int64_t kSecondsPerDay = 86400;

/// The server's time: the engine's clock, which tests may replace, plus an offset. Days and months turn at midnight in
/// the game's zone, the client's.
class Clock {
public:
    /// Unix seconds.
    int64_t Now() const;
    void Set(int64_t unixSeconds) { offset_ += unixSeconds - Now(); }
    void Advance(int64_t seconds) { offset_ += seconds; }

    /// Days and weeks are numbered from 1970; a week begins on Monday.
    static int64_t DayOf(int64_t unixSeconds);
    static int64_t StartOfDay(int64_t day);
    int64_t Today() const { return DayOf(Now()); }
    int64_t ThisWeek() const;
    int64_t NextMidnight() const { return StartOfDay(Today() + 1); }
    int64_t NextMonday() const;
    /// Months are numbered as year × 12 + month − 1, and turn at local midnight, as days do.
    static int64_t MonthOf(int64_t unixSeconds);
    static int64_t StartOfNextMonth(int64_t unixSeconds);

private:
    int64_t offset_ = 0;
};

}  // namespace wk::standin
