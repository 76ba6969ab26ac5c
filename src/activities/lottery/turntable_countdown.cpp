/*
 * Writes a turntable's remaining time into a window's label, once or as a running countdown.
 */
#include "activities/lottery/turntable_countdown.h"

#include <utility>

#include "core/format.h"
#include "core/util/time_utils.h"
#include "ui/framework/countdown.h"

namespace wk {
namespace {

constexpr const char* kTimeLeft = "剩余时间:{0}";

}  // namespace

// Null data leaves the label untouched and returns false, the same answer as for a turntable still
// running.
bool ShowTurntableTimeLeft(UIElement& window, const LuckyTurntableData* data, const NodeArg& label) {
    if (!data) return false;
    window.SetText(label, "剩余时间:" + data->GetRemainTime());
    return data->IsOverTime();
}

int ShowTurntableCountdown(UIElement& window, LuckyTurntableDataPtr data, std::function<void()> over,
                           std::string label) {
    // The lambda co-owns the data and reads its end time at each call, so data must not be null.
    return ShowCountdown(
        window, std::move(label), [data = std::move(data)] { return data->GetEndTime(); }, kTimeLeft,
        TimeUtils::FormatSecondToDDHHMMSS,
        {.run = std::move(over), .text = Format(kTimeLeft, TimeUtils::FormatSecondToDDHHMMSS(0)), .atZero = true});
}

}  // namespace wk
