#pragma once

#include "battle/view/widgets/shown.h"
#include "core/util/time_utils.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// The real seconds until a choice panel goes on by itself (`<AutoPickTimer>`). It runs while it is shown.
class AutoPickTimer : public UIResBase {
public:
    void Start(float seconds) {
        left_ = seconds;
        SetActive(true);
        Draw();
    }
    void Stop() { SetActive(false); }

    /// Counts this frame. True once less than a second is left.
    bool Tick() {
        if (!GetNode()->ActiveInHierarchy()) return false;
        left_ -= TimeUtils::unscaledDeltaTime;
        Draw();
        return left_ < 1;
    }

private:
    void Draw() {
        if (shown_.Update(FloorToInt(left_))) SetText("TextCDTime", FloorToInt(left_));
    }

    float left_ = 0;
    Shown<int> shown_;
};

}  // namespace wk
