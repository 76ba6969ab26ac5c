#pragma once

#include <cstdint>
#include <optional>

namespace wk {

/// The frame's clocks, in seconds, and the calendar clock. All of them can be made virtual.
class Time {
public:
    /// Scaled and unscaled time since start, as of this frame.
    static double Now() { return now_; }
    static double UnscaledNow() { return unscaledNow_; }
    /// Like `UnscaledNow`, but it also counts what long frames lost to the cap on a frame's length.
    static double RealtimeSinceStartup() { return realtime_; }
    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static int64_t FrameCount() { return frameCount_; }

    /// Pause (0) and play speed. A change takes effect from the next frame.
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

    static int64_t UtcMilliseconds();
    /// What the local zone adds to UTC at a given Unix time.
    static int LocalOffsetSeconds(int64_t unixSeconds);

    /// From now on the calendar clock starts at this instant and moves only with the frames, in a fixed zone.
    static void UseVirtualCalendar(int64_t utcMilliseconds, int localOffsetSeconds);
    /// Begins a frame. Only the engine calls it.
    static void Advance(double realSeconds);

private:
    // Rules compare against "last time" fields that start at zero, so the clocks start well above it.
    static constexpr double kStart = 100;

    static inline double now_ = kStart;
    static inline double unscaledNow_ = kStart;
    static inline double realtime_ = kStart;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int64_t frameCount_ = 0;
};

}  // namespace wk
