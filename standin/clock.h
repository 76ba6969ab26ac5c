#pragma once

#include <cstdint>

namespace wk::standin {

inline constexpr int64_t kSecondsPerMinute = 60;
inline constexpr int64_t kSecondsPerHour = 3600;
inline constexpr int64_t kSecondsPerDay = 86400;

/// The server's time: the engine's clock, which tests may replace, plus an offset. Days turn at local midnight.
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

private:
    int64_t offset_ = 0;
};

}  // namespace wk::standin
