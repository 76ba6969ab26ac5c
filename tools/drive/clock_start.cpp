#include <fmt/format.h>

#include <charconv>
#include <chrono>

#include "tools/drive/driver.h"

namespace wk::drive {
namespace {

constexpr int64_t kMillisecondsPerSecond = 1000;
constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 86400;

/// Reads `digits` decimal digits at the front of `text`, and the separator after them when one is asked for.
std::optional<int> Take(std::string_view& text, std::size_t digits, char separator = 0) {
    if (text.size() < digits) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + digits, value);
    if (error != std::errc() || end != text.data() + digits) return std::nullopt;
    text.remove_prefix(digits);
    if (separator != 0) {
        if (!text.starts_with(separator)) return std::nullopt;
        text.remove_prefix(1);
    }
    return value;
}

/// "Z", or "+HH:MM" / "-HH:MM", as seconds east of UTC.
std::optional<int64_t> TakeZone(std::string_view text) {
    if (text == "Z") return 0;
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const int sign = text[0] == '-' ? -1 : 1;
    text.remove_prefix(1);
    const auto hours = Take(text, 2, ':');
    const auto minutes = Take(text, 2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
    return sign * (*hours * kSecondsPerHour + *minutes * kSecondsPerMinute);
}

}  // namespace

std::optional<int64_t> ParseClockStart(std::string_view text) {
    using namespace std::chrono;
    const auto year = Take(text, 4, '-');
    const auto month = Take(text, 2, '-');
    const auto day = Take(text, 2, 'T');
    const auto hour = Take(text, 2, ':');
    const auto minute = Take(text, 2, ':');
    const auto second = Take(text, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(*month), std::chrono::day(*day)};
    const auto zone = TakeZone(text);
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59 || !zone) return std::nullopt;
    const int64_t unixSeconds = sys_days(date).time_since_epoch().count() * kSecondsPerDay + *hour * kSecondsPerHour +
                                *minute * kSecondsPerMinute + *second - *zone;
    return unixSeconds * kMillisecondsPerSecond;
}

std::string ClockStartText(int64_t utcMilliseconds) {
    using namespace std::chrono;
    const sys_seconds instant{floor<seconds>(milliseconds(utcMilliseconds))};
    const sys_days day = floor<days>(instant);
    const year_month_day date(day);
    const hh_mm_ss time(instant - day);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

std::string ReplayOptions(const DriverOptions& options) {
    std::string replay = fmt::format("--seed {}", options.seed);
    // Another server keeps the machine's calendar, so a clock start would name an instant the run never saw.
    replay += options.server.empty() ? fmt::format(" --clock-start {}", ClockStartText(options.clockStart))
                                     : fmt::format(" --server {}", options.server);
    // The channel decides which features and jumps the lobby offers, and so where the same taps lead.
    if (options.platform) replay += fmt::format(" --platform {}", *options.platform);
    return replay;
}

}  // namespace wk::drive
