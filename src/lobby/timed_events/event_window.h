#pragma once

#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/timed_events/event_period.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The window of a timed event: it closes when the event's lobby icon runs out of time.
class EventWindow : public UIWindowBase {
protected:
    void CloseWhenOver(const EventPeriod& period) { CloseWhenOver(period.Function()); }
    void CloseWhenOver(EFuncType own) {
        Listen(kLobbyIconTimeEnd, [this, own](EFuncType function) {
            if (function == own) CloseSelf();
        });
    }
};

/// Keeps a label at the time that is left. The period must outlive the element.
inline void ShowCountdown(UIElement& element, const char* label, const EventPeriod& period) {
    ShowEverySecond(element, label, [&period] { return period.getLeftTimeStr(); });
}

}  // namespace wk
