#include "activities/lottery/turntable_countdown.h"

namespace wk {

bool ShowTurntableTimeLeft(UIElement& window, const LuckyTurntableData* data) {
    if (!data) return false;
    window.SetText("Win/TimeBox/timeText", "剩余时间:" + data->GetRemainTime());
    return data->IsOverTime();
}

}  // namespace wk
