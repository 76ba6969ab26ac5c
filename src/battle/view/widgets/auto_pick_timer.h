#pragma once

#include "battle/view/widgets/shown.h"
#include "core/util/time_utils.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// The real seconds until a choice panel goes on by itself (`<AutoPickTimer>`), its countdown group. It runs while it
/// is shown: that is the panel's _isCDAutoSelectSkill.
class AutoPickTimer : public UIResBase {
public:
    void Start(float seconds) {
        _cdTimer = seconds;
        SetActive(true);
        Draw();
    }
    void Stop() { SetActive(false); }

    /// Counts this frame. True once less than a second is left.
    bool Tick() {
        if (!GetNode()->ActiveInHierarchy()) return false;
        _cdTimer -= TimeUtils::unscaledDeltaTime;
        Draw();
        return _cdTimer < 1;
    }

private:
    void Draw() {
        if (_textCDTimeNum.Update(FloorToInt(_cdTimer))) SetText(_textCDTime, FloorToInt(_cdTimer));
    }

    Child<> _textCDTime{this, "TextCDTime"};
    float _cdTimer = 0;
    /// The whole second last written (the skill choice's _textTimeNum).
    Shown<int> _textCDTimeNum;
};

}  // namespace wk
