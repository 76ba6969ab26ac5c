#pragma once

#include <functional>
#include <string>

#include "activities/lottery/lucky_turntable_data.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// Writes a turntable's time left to its window's label, the time box by default, and tells whether its time is over.
/// Without data the label keeps its text and the time is not over.
bool ShowTurntableTimeLeft(UIElement& window, const LuckyTurntableData* data,
                           const NodeArg& label = "Win/TimeBox/timeText");

/// Keeps a turntable window's label, the time box by default, at the turntable's time left, and runs `over` at the
/// tick that finds no second left, from when the label reads no time: each window's OnTimer. Returns the timer.
int ShowTurntableCountdown(UIElement& window, LuckyTurntableDataPtr data, std::function<void()> over,
                           std::string label = "Win/TimeBox/timeText");

}  // namespace wk
