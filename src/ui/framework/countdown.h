#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "ui/framework/ui_element.h"

namespace wk {

/// Writes a number of seconds as a time, e.g. `TimeUtils::FormatSecondToHHMMSS`.
using CountdownTime = std::function<std::string(int64_t seconds)>;

/// The end of a countdown in server seconds: fixed, or read at every tick from a record that may move it.
class CountdownUntil {
public:
    CountdownUntil(int64_t at) : read_([at] { return at; }) {}
    template <class F>
        requires std::is_invocable_r_v<int64_t, F>
    CountdownUntil(F read) : read_(std::move(read)) {}
    int64_t operator()() const { return read_(); }

private:
    std::function<int64_t()> read_;
};

/// Keeps a label at the time left until `endTime` (server seconds), written as `time` in the `{0}` of `pattern`,
/// once now and then every second of game time. At the end the timer stops, the label shows `ended` (or keeps its
/// last text without one) and `onEnd` runs; an end already past shows `ended` (or nothing) and runs `onEnd` at once.
/// Returns the timer, 0 when none was started.
int ShowCountdown(UIElement& element, std::string label, CountdownUntil endTime, std::string pattern,
                  CountdownTime time, std::function<void()> onEnd = {}, std::optional<std::string> ended = {});

/// As `ShowCountdown`, but past the end the timer keeps running and calls `onPast` at every tick: what asks the
/// server for the state after the end asks again each second until the refresh that its answer brings stops the
/// timer. Returns the timer.
int ShowCountdownAskingPastEnd(UIElement& element, std::string label, int64_t endTime, std::string pattern,
                               CountdownTime time, std::function<void()> onPast);

}  // namespace wk
