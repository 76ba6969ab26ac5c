#include "activities/lottery/turntable_countdown.h"

namespace wk {

bool ShowTurntableTimeLeft(UIElement& window, const LuckyTurntableData* data, const NodeArg& label) {
    if (!data) return false;
    window.SetText(label, "剩余时间:" + data->GetRemainTime());
    return data->IsOverTime();
}

}  // namespace wk
