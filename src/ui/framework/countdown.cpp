#include "ui/framework/countdown.h"

#include <memory>
#include <utility>

#include "core/format.h"
#include "net/login/server_manager.h"

namespace wk {

int ShowCountdown(UIElement& element, std::string label, CountdownUntil endTime, std::string pattern,
                  CountdownTime time, std::function<void()> onEnd, std::optional<std::string> ended) {
    auto timer = std::make_shared<int>(0);
    // Whether the end is still to come; the label shows the time left meanwhile.
    const auto tick = [&element, label = std::move(label), endTime = std::move(endTime), pattern = std::move(pattern),
                       time = std::move(time), ended = std::move(ended)] {
        const int64_t left = endTime() - ServerManager::ServerTime();
        if (left < 0) {
            if (ended) element.SetText(label, *ended);
            return false;
        }
        element.SetText(label, Format(pattern, time(left)));
        return true;
    };
    if (!tick()) {
        if (onEnd) onEnd();
        return 0;
    }
    // The first tick comes on the next frame, then one each second of game time.
    const auto next = [&element, tick, timer, onEnd = std::move(onEnd)] {
        if (tick()) return;
        // A copy: what runs at the end may add timers and so move this one's handler.
        const auto end = onEnd;
        element.StopTimer(std::exchange(*timer, 0));
        if (end) end();
    };
    *timer = element.StartTimer(0, next, true, 1);
    return *timer;
}

int ShowCountdownAskingPastEnd(UIElement& element, std::string label, int64_t endTime, std::string pattern,
                               CountdownTime time, std::function<void()> onPast) {
    const auto tick = [&element, label = std::move(label), endTime, pattern = std::move(pattern), time, onPast] {
        const int64_t left = endTime - ServerManager::ServerTime();
        if (left >= 0) return element.SetText(label, Format(pattern, time(left)));
        // A copy: the refresh it brings may stop this timer and add others, which moves this handler.
        const auto past = onPast;
        past();
    };
    tick();
    return element.StartTimer(0, tick, true, 1);
}

}  // namespace wk
