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

/// What a countdown does at its end; each part may be left out.
struct CountdownEnd {
    /// Runs once when the end comes (at every tick past it with `untilRefreshed`).
    std::function<void()> run;
    /// The label's text from the end on; without one the label keeps its last text.
    std::optional<std::string> text;
    /// The end comes with the tick that finds no second left, instead of the tick after the last second.
    bool atZero = false;
    /// The timer keeps running past the end: what asks the server for the state after the end asks again each
    /// second, until the refresh that its answer brings stops the timer.
    bool untilRefreshed = false;
};

/// Keeps a label at the time left until `endTime` (server seconds), written as `time` in the `{0}` of `pattern`,
/// once now and then every second of game time (of real time when `unscaled`). At the end the timer stops and `end`
/// says what else happens; an end already past shows the end's text (or nothing) and runs it at once. Returns the
/// timer, 0 when none was started.
int ShowCountdown(UIElement& element, std::string label, CountdownUntil endTime, std::string pattern,
                  CountdownTime time, CountdownEnd end = {}, bool unscaled = false);

/// Keeps a label at `text()`, once now and then every second of game time, for a time that its owner writes itself
/// (one that may read "永久", count up, or turn to the next period). Returns the timer.
int ShowEverySecond(UIElement& element, std::string label, std::function<std::string()> text);

}  // namespace wk
