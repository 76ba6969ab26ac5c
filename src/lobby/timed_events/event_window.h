#pragma once

#include <functional>

#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/timed_events/event_period.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The window of a timed event: it closes when the event's lobby icon runs out of time, the job of each such window's
/// OnIconTimeEnd.
class EventWindow : public UIWindowBase {
protected:
    void CloseWhenOver(const EventPeriod& period) { CloseWhenOver(period.Function()); }
    void CloseWhenOver(EFuncType own) {
        Listen(kLobbyIconTimeEnd, [this, own](EFuncType function) {
            if (function == own) CloseSelf();
        });
    }
    /// As above, but an end that comes while `busy()` holds waits for `settled`, so that a draw or a roll under way
    /// is seen to its end first.
    template <class... A>
    void CloseWhenOver(EFuncType own, std::function<bool()> busy, const Event<A...>& settled) {
        WaitWhileBusy(std::move(busy), settled);
        Listen(kLobbyIconTimeEnd, [this, own](EFuncType function) {
            if (function == own) CloseWhenIdle();
        });
    }

    /// Says what keeps an ended window open: the window closes at `Settled()`, or when `settled` fires.
    void WaitWhileBusy(std::function<bool()> busy) { busy_ = std::move(busy); }
    template <class... A>
    void WaitWhileBusy(std::function<bool()> busy, const Event<A...>& settled) {
        WaitWhileBusy(std::move(busy));
        Listen(settled, [this] { Settled(); });
    }
    /// Closes at once, or once the window is no longer busy.
    void CloseWhenIdle() {
        over_ = true;
        if (!busy_ || !busy_()) CloseSelf();
    }
    /// What kept the window open has ended: a window whose end has come closes now.
    void Settled() {
        if (over_) CloseSelf();
    }

private:
    std::function<bool()> busy_;
    bool over_ = false;
};

/// Keeps a label at the time that is left, as each event window's OnSecondTimer did. The period must outlive the
/// element.
inline void ShowCountdown(UIElement& element, const char* label, const EventPeriod& period) {
    ShowEverySecond(element, label, [&period] { return period.getLeftTimeStr(); });
}

}  // namespace wk
