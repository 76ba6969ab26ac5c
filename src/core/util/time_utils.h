#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace wk {

inline constexpr int64_t kSecondsPerDay = 86'400;

/// A calendar date and time in the device's zone.
using DateTime = std::chrono::local_seconds;

/// The frame's times, duration and date texts, and calendar boundaries. Time stamps are Unix seconds.
class TimeUtils {
public:
    static inline float gameTime = 0;
    static inline float realtimeSinceStartup = 0;
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;

    /// Stamps the frame, before anything else updates.
    static void OnUpdate(double time, float realtime, float delta, float unscaledDelta);
    /// Counts `gameTime` afresh from this frame. How a float rounds depends on its size, so a battle that is to repeat
    /// exactly must not depend on when it began.
    static void RestartGameTime();
    static float GetTime() { return realtimeSinceStartup; }
    static float GetGameTime() { return gameTime; }
    static float GetDeltaTime() { return deltaTime; }
    static float GetUnscaledDeltaTime() { return unscaledDeltaTime; }
    static void SetTimeScale(float scale);

    /// Uses the offset that the zone had in 1970, so that every day lasts 24 hours.
    static DateTime ToDateTime(int64_t timeStamp);
    static int64_t DateTimeToTimeStamp(DateTime dateTime);
    /// The device's clock in Unix milliseconds.
    static int64_t GetCurTimeStamp();
    /// Runs of y, M, d, H, m and s in the format stand for the parts of `ToDateTime`.
    static std::string GetDateTimeByFormat(int64_t timeStamp, std::string_view format);

    static std::string FormatSecondToMMSS(int64_t seconds);       // 01:05
    static std::string FormatSecondToHHMMSS(int64_t seconds);     // 01:01:05
    static std::string FormatSecondToDDHHMMSS(int64_t seconds);   // 1天1时1分, 1时1分5秒
    static std::string FormatSecondToDDHHMM(int64_t seconds);     // 1天1时, 1时1分
    static std::string FormatSecondToDDHHMMSSS(int64_t seconds);  // 1天1时, 1时1分, 1分5秒
    static std::string FormatRefreshTime(int64_t seconds, std::string_view suffix = {});
    static std::string GetPastTimeStr(int64_t seconds);    // 3小时前
    static std::string GetRemainTimeStr(int64_t seconds);  // 2天, rounded up

    // These use the zone's offset at that instant.
    static std::string GetCurrentDateTimeNoHourWithMilliseconds(int64_t timeStamp);  // 2025-01-31
    static std::string GetTimeYYMMDDHHMM(int64_t timeStamp);                         // 2025-01-31 08:05
    static std::string GetTimeMMDDHHMM(int64_t timeStamp);                           // 01/31 08:05
    static std::string GetTimeMMDD(int64_t timeStamp);                               // 01/31
    static std::string GetTimeHHMM(int64_t timeStamp);                               // 08:05
    static std::string GetTimeYYMMDD(int64_t timeStamp);                             // 2025/01/31

    // These go by the server's clock. Hours outside 0..24 throw.
    /// Seconds until today's window closes or, outside it, until the next one opens.
    static int64_t GetEndOfHour(int startHour, int endHour);
    static bool IsInDayOfHour(int startHour, int endHour);
    /// The coming midnight.
    static int64_t GetEndOfDay();
    /// Sunday, 23:59:59.
    static int64_t GetEndOfWeek();
    /// The month's last second.
    static int64_t GetEndOfMonth();

    /// The quotient, with one decimal unless it is whole; empty for a zero denominator.
    static std::string DivideAndRound(double numerator, double denominator);
    /// How many midnights of UTC+8 lie between two times.
    static int GetTimeDiffToDays(int64_t first, int64_t second);
};

}  // namespace wk
