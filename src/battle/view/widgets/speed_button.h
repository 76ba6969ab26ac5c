#pragma once

#include "ui/framework/ui_element.h"

namespace wk {

/// Sets and shows the battle's speed, in two steps (`<SpeedButton>`). Its owner decides when a tap may switch them. It
/// holds the title bar's `Speed` step and its speed operations, so that the arena's bar shares them.
class SpeedButton : public UIResBase {
public:
    enum class Speed { Normal, Quick };

    /// A pause holds, and ends into the new speed.
    void SetSpeed(Speed speed);
    void DoChangeSpeed() { SetSpeed(_speedType == Speed::Quick ? Speed::Normal : Speed::Quick); }
    void RefreshSpeed() { SetSpeed(_speedType); }
    /// Given the factor that `SetSpeed` has just read, rather than reading the table twice.
    void HandleSpeedShow(float factor);

private:
    Speed _speedType = Speed::Normal;
    Child<> _imgSpeed{this, "ImgSpeed"};
    Child<> _textSpeed{this, "textSpeed"};
};

}  // namespace wk
