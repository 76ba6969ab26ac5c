/*
 * Checks how durations are worded and where days, weeks, months and daily windows end, with the
 * clock and the time zone under the test's control. The Calendar fixture fixes the zone at UTC+8
 * and binds the server time to its field now, so a test moves time by assigning that field. The
 * last test uses the same clock to see a dismissed red dot return.
 */
#include "core/util/time_utils.h"

#include <gtest/gtest.h>

#include "core/ports.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/base/error.h"
#include "engine/base/time.h"

namespace wk {
namespace {

using T = TimeUtils;

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
/// 2024-02-25, 00:00 in UTC+8.
constexpr int64_t kSunday = 1708790400;

class Calendar : public testing::Test {
protected:
    Calendar() {
        // Local midnight is 16:00 UTC of the day before, so a period worked out in UTC would end
        // at the wrong moment and fail the tests.
        Time::UseVirtualCalendar(0, 8 * kHour);
        ports::ServerTime.Bind([this] { return now; });
    }

    int64_t now = kSunday + 9 * kHour;
};

TEST(Durations, SwitchUnitsAtTheirBoundaries) {
    // A format without a larger unit lets its first number grow: 6000 seconds are 100:00. Past
    // times are cut down but never below one minute, so 3599 seconds are 59 minutes. Remaining
    // times round up, 61 seconds to 2 minutes, and the unit is chosen before rounding, so 3599
    // seconds read as 60 minutes and not as 1 hour.
    const std::pair<std::string, const char*> cases[] = {{T::FormatSecondToMMSS(-5), "00:00"},
                                                         {T::FormatSecondToMMSS(6000), "100:00"},
                                                         {T::FormatSecondToHHMMSS(360061), "100:01:01"},
                                                         {T::FormatSecondToDDHHMMSS(86399), "23时59分59秒"},
                                                         {T::FormatSecondToDDHHMMSS(90061), "1天1时1分"},
                                                         {T::FormatSecondToDDHHMMSSS(0), "0时0分"},
                                                         {T::FormatSecondToDDHHMMSSS(3599), "59分59秒"},
                                                         {T::FormatSecondToDDHHMMSSS(kDay), "1天0时"},
                                                         {T::GetPastTimeStr(59), "1分钟前"},
                                                         {T::GetPastTimeStr(60), "1分钟前"},
                                                         {T::GetPastTimeStr(kHour - 1), "59分钟前"},
                                                         {T::GetPastTimeStr(kHour), "1小时前"},
                                                         {T::GetPastTimeStr(2 * kDay), "2天前"},
                                                         {T::GetRemainTimeStr(61), "2分"},
                                                         {T::GetRemainTimeStr(kHour + 1), "2时"},
                                                         {T::GetRemainTimeStr(3599), "60分"},
                                                         {T::GetRemainTimeStr(kDay + 1), "2天"},
                                                         {T::GetRemainTimeStr(0), ""},
                                                         {T::DivideAndRound(2.96, 1), "3.0"},
                                                         {T::DivideAndRound(4, 2), "2"}};
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST_F(Calendar, PeriodsEndInTheLocalZone) {
    EXPECT_EQ(T::GetTimeYYMMDDHHMM(now + 300), "2024-02-25 09:05");
    // The end of the day is the next midnight itself, whereas week and month end one second before
    // theirs. Weeks close on Sunday night, so on this Sunday the week ends with the day, and from
    // Monday it runs seven days more. February has 29 days here.
    EXPECT_EQ(T::GetEndOfDay(), kSunday + kDay);
    EXPECT_EQ(T::GetEndOfWeek(), kSunday + kDay - 1);
    EXPECT_EQ(T::GetEndOfMonth(), kSunday + 5 * kDay - 1);
    // Days are counted by the calendar: one second across midnight is already a day.
    EXPECT_EQ(T::GetTimeDiffToDays(kSunday, kSunday - 1), 1);
    now = kSunday + kDay;
    EXPECT_EQ(T::GetEndOfWeek(), kSunday + 8 * kDay - 1);
}

TEST_F(Calendar, DailyWindowCountsToItsNextEdge) {
    // An hour on the edge belongs to the stretch it opens: at 10 the count runs to 22, and at 22
    // it runs to 10 on the next day.
    for (const auto& [hour, hoursLeft] : {std::pair{9, 1}, {10, 12}, {22, 12}, {23, 11}}) {
        now = kSunday + hour * kHour;
        EXPECT_EQ(T::GetEndOfHour(10, 22), hoursLeft * kHour) << hour;
    }
    EXPECT_THROW(T::GetEndOfHour(0, 25), Error);
}

TEST_F(Calendar, OvernightDotReturnsEachDayForEachPlayer) {
    std::string uid = "first";
    ports::Uid.Bind([&] { return uid; });
    const auto shows = [] {
        // The count is put back to 0 first, so a positive one can only come from the refresh.
        RedDotManager::setRedDotCount("dot", 0);
        MyUtils::refreshOvernightRedDot("dot");
        return RedDotManager::getRedDotCount("dot") > 0;
    };
    MyUtils::clearOvernightRedDot("dot");
    now = kSunday + kDay - 1;
    EXPECT_FALSE(shows());
    ++now;
    EXPECT_TRUE(shows());

    MyUtils::clearOvernightRedDot("dot");
    // The dismissal belongs to the player who made it, so another uid sees the dot on the same
    // day.
    uid = "second";
    EXPECT_TRUE(shows());
    ports::SetLocalStorage("OVERNIGHT_RED_DOT_dot", "damaged", true);
    EXPECT_TRUE(shows());
}

}  // namespace
}  // namespace wk
