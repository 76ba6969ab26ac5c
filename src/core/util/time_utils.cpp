/*
 * Turns frame times, Unix seconds and plain second counts into the game's clock values, texts and
 * calendar boundaries. Durations are cut up by Span, dates go through FormatDate, and the calendar
 * questions start from the server's time in Now. Two zone rules live side by side: ToDateTime and
 * its inverse use the offset of 1970, while FormatInZone uses the offset at the given instant, so
 * texts from the two families can differ. The frame fields and gameTimeOrigin are plain shared
 * state without a lock.
 */
#include "core/util/time_utils.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/ports.h"
#include "engine/base/error.h"
#include "engine/base/time.h"

namespace wk {
namespace {

namespace chrono = std::chrono;
using namespace std::chrono_literals;

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;
// 28800 seconds. GetTimeDiffToDays alone uses it; the other calendar methods go by the device's
// offset.
constexpr int64_t kServerZoneOffset = 8 * kHour;
/// Well above 0, where the rules' "last time" fields start.
constexpr float kFirstGameTime = 100;

// The engine time at which `gameTime` would read 0. It stays a double so that a long session does
// not lose fractions of a second.
double gameTimeOrigin = 0;

/// A duration split into the units that countdowns show.
struct Span {
    // Each unit is what the larger ones leave over: 90061 gives 1 day, 1 hour, 1 minute, 1 second.
    // Division truncates toward zero, so a negative total gives negative parts.
    explicit Span(int64_t total)
        : days(total / kDay), hours(total % kDay / kHour), minutes(total % kHour / kMinute), seconds(total % kMinute) {}

    int64_t days, hours, minutes, seconds;
};

int64_t NotNegative(int64_t seconds) { return std::max<int64_t>(seconds, 0); }

// Eats the format one run of equal letters at a time. The run's length is the least number of
// digits, so "MM" writes 1 as 01, and case matters: M is the month, m the minute.
std::string FormatDate(DateTime time, std::string_view format) {
    // floor, not a cast, so that a time before 1970 still falls on its own day and the clock part
    // stays within 0..86399.
    const auto day = chrono::floor<chrono::days>(time);
    const chrono::year_month_day date(day);
    const Span clock((time - day).count());
    std::string text;
    while (!format.empty()) {
        // Without the min, a last run would give npos, as no other character follows it.
        const size_t run = std::min(format.find_first_not_of(format[0]), format.size());
        const std::string digits(run, '0');
        switch (format[0]) {
            // One or two letters give the year within its century, 2025 as 25; longer runs give it
            // whole.
            case 'y': text += ToText(run <= 2 ? int(date.year()) % 100 : int(date.year()), digits); break;
            case 'M': text += ToText(unsigned(date.month()), digits); break;
            case 'd': text += ToText(unsigned(date.day()), digits); break;
            case 'H': text += ToText(clock.hours, digits); break;
            case 'm': text += ToText(clock.minutes, digits); break;
            case 's': text += ToText(clock.seconds, digits); break;
            // Separators are copied as they stand, repeats included.
            default: text += format.substr(0, run);
        }
        format.remove_prefix(run);
    }
    return text;
}

std::string FormatInZone(int64_t timeStamp, std::string_view format) {
    return FormatDate(DateTime(chrono::seconds(timeStamp + Time::LocalOffsetSeconds(timeStamp))), format);
}

DateTime Now() { return TimeUtils::ToDateTime(ports::ServerTime()); }
chrono::local_days Today() { return chrono::floor<chrono::days>(Now()); }
int64_t SecondOfDay() { return (Now() - Today()).count(); }

}  // namespace

// The scaled time comes as a double, so that the battle's origin is taken off before the float's rounding sets in.
void TimeUtils::OnUpdate(double time, float realtime, float delta, float unscaledDelta) {
    gameTime = static_cast<float>(time - gameTimeOrigin);
    realtimeSinceStartup = realtime;
    deltaTime = delta;
    unscaledDeltaTime = unscaledDelta;
}

void TimeUtils::RestartGameTime() {
    gameTime = kFirstGameTime;
    // Puts the origin 100 seconds back: at engine time 5000 it becomes 4900, and a frame at 5000.5
    // then reads 100.5.
    gameTimeOrigin = Time::Now() - kFirstGameTime;
}

void TimeUtils::SetTimeScale(float scale) { Time::SetTimeScale(scale); }

// DateTimeToTimeStamp takes off the same offset, so the two undo each other; change them together.
DateTime TimeUtils::ToDateTime(int64_t timeStamp) {
    return DateTime(chrono::seconds(timeStamp + Time::LocalOffsetSeconds(0)));
}

int64_t TimeUtils::DateTimeToTimeStamp(DateTime dateTime) {
    return dateTime.time_since_epoch().count() - Time::LocalOffsetSeconds(0);
}

// Divide by 1000 before passing this to the methods here that take a time stamp, which count in
// seconds.
int64_t TimeUtils::GetCurTimeStamp() { return Time::UtcMilliseconds(); }

// No format provider is taken: the game's formats are of numbers and fixed separators only, which no culture changes.
std::string TimeUtils::GetDateTimeByFormat(int64_t timeStamp, std::string_view format) {
    return FormatDate(ToDateTime(timeStamp), format);
}

// Minutes do not roll over into hours: 3665 reads "61:05". FormatSecondToHHMMSS passes the
// remainder of an hour, so there they stay below 60.
std::string TimeUtils::FormatSecondToMMSS(int64_t seconds) {
    seconds = NotNegative(seconds);
    return Format("{0:00}:{1:00}", seconds / kMinute, seconds % kMinute);
}

std::string TimeUtils::FormatSecondToHHMMSS(int64_t seconds) {
    seconds = NotNegative(seconds);
    return Format("{0:00}:{1}", seconds / kHour, FormatSecondToMMSS(seconds % kHour));
}

// Under a second it reads "0时0分0秒", the refresh format of a zero span.
std::string TimeUtils::FormatSecondToDDHHMMSS(int64_t seconds) { return FormatRefreshTime(NotNegative(seconds)); }

std::string TimeUtils::FormatSecondToDDHHMM(int64_t seconds) {
    const Span span(NotNegative(seconds));
    return span.days > 0 ? Format("{0}天{1}时", span.days, span.hours) : Format("{0}时{1}分", span.hours, span.minutes);
}

std::string TimeUtils::FormatSecondToDDHHMMSSS(int64_t seconds) {
    // From an hour up, and below one second, the coarser text is used, so 0 reads "0时0分".
    if (seconds < 1 || seconds >= kHour) return FormatSecondToDDHHMM(seconds);
    return Format("{0}分{1}秒", seconds / kMinute, seconds % kMinute);
}

std::string TimeUtils::FormatRefreshTime(int64_t seconds, std::string_view suffix) {
    // Seconds give way to the day count once a whole day is left. The total is not raised to 0
    // here, unlike in the FormatSecond methods.
    const Span span(seconds);
    if (span.days < 1) return Format("{0}时{1}分{2}秒{3}", span.hours, span.minutes, span.seconds, suffix);
    return Format("{0}天{1}时{2}分{3}", span.days, span.hours, span.minutes, suffix);
}

std::string TimeUtils::GetPastTimeStr(int64_t seconds) {
    if (seconds < 1) return "";
    // 1 to 59 seconds count as a minute, so "0分钟前" cannot appear. The larger units round down:
    // 7199 seconds is one hour.
    if (seconds < kMinute) return "1分钟前";
    if (seconds < kHour) return Format("{0}分钟前", seconds / kMinute);
    return seconds < kDay ? Format("{0}小时前", seconds / kHour) : Format("{0}天前", seconds / kDay);
}

std::string TimeUtils::GetRemainTimeStr(int64_t seconds) {
    // Largest unit first, since the loop stops at the first one that fits. 90000 seconds is 1.04
    // days and shows 2; 86399 is short of a day and shows 24 hours.
    static constexpr std::pair<int64_t, const char*> kUnits[] = {
        {kDay, "{0}天"}, {kHour, "{0}时"}, {kMinute, "{0}分"}, {1, "{0}秒"}};
    for (const auto& [unit, text] : kUnits) {
        if (seconds >= unit) return Format(text, std::ceil(static_cast<float>(seconds) / static_cast<float>(unit)));
    }
    return "";
}

std::string TimeUtils::GetCurrentDateTimeNoHourWithMilliseconds(int64_t timeStamp) {
    return FormatInZone(timeStamp, "yyyy-MM-dd");
}
std::string TimeUtils::GetTimeYYMMDDHHMM(int64_t timeStamp) { return FormatInZone(timeStamp, "yyyy-MM-dd HH:mm"); }
std::string TimeUtils::GetTimeMMDDHHMM(int64_t timeStamp) { return FormatInZone(timeStamp, "MM/dd HH:mm"); }
std::string TimeUtils::GetTimeMMDD(int64_t timeStamp) { return FormatInZone(timeStamp, "MM/dd"); }
std::string TimeUtils::GetTimeHHMM(int64_t timeStamp) { return FormatInZone(timeStamp, "HH:mm"); }
std::string TimeUtils::GetTimeYYMMDD(int64_t timeStamp) { return FormatInZone(timeStamp, "yyyy/MM/dd"); }

int64_t TimeUtils::GetEndOfHour(int startHour, int endHour) {
    const int64_t now = SecondOfDay();
    // This call also rejects bad hours before they enter the sums below.
    if (IsInDayOfHour(startHour, endHour)) return endHour * kHour - now;
    // For a window of 10 to 12, 09:00 gives 3600 seconds, and 13:00 adds a day and gives 75600.
    return (now >= endHour * kHour ? kDay : 0) + startHour * kHour - now;
}

bool TimeUtils::IsInDayOfHour(int startHour, int endHour) {
    if (std::min(startHour, endHour) < 0 || std::max(startHour, endHour) > 24) throw Error("Invalid hour value.");
    const int64_t now = SecondOfDay();
    // The start belongs to the window and the end does not, so an end of 24 lasts until midnight.
    return startHour * kHour <= now && now < endHour * kHour;
}

// This is the first second of tomorrow, whereas the week's and month's ends are the last second
// inside them.
int64_t TimeUtils::GetEndOfDay() { return DateTimeToTimeStamp(Today() + chrono::days(1)); }

int64_t TimeUtils::GetEndOfWeek() {
    // Weekday differences are taken modulo 7, so this adds 0 to 6 days: 4 on a Wednesday, none on
    // a Sunday, which closes its own week.
    const chrono::local_days sunday = Today() + (chrono::Sunday - chrono::weekday(Today()));
    return DateTimeToTimeStamp(sunday + chrono::days(1) - 1s);
}

int64_t TimeUtils::GetEndOfMonth() {
    const chrono::year_month_day date(Today());
    const chrono::local_days lastDay(date.year() / date.month() / chrono::last);
    return DateTimeToTimeStamp(lastDay + chrono::days(1) - 1s);
}

std::string TimeUtils::DivideAndRound(double numerator, double denominator) {
    if (denominator == 0) return "";
    const double quotient = numerator / denominator;
    // 6 / 3 gives "2" and 7 / 2 gives "3.5".
    return ToText(quotient, quotient == std::trunc(quotient) ? "0" : "0.0");
}

int TimeUtils::GetTimeDiffToDays(int64_t first, int64_t second) {
    // Compares day numbers, not elapsed time: 57599 and 57600 are a second apart but lie on days 0
    // and 1. The order of the two does not matter.
    return static_cast<int>(std::abs((second + kServerZoneOffset) / kDay - (first + kServerZoneOffset) / kDay));
}

}  // namespace wk
