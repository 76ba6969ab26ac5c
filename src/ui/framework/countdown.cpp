#include "ui/framework/countdown.h"

#include <memory>
#include <utility>

#include "core/format.h"
#include "net/login/server_manager.h"

namespace wk {
namespace {

// One countdown's parts. Each tick holds them, since what runs at the end may add timers and so move the handler.
struct Countdown {
    UIElement& element;
    std::string label;
    CountdownUntil until;
    std::string pattern;
    CountdownTime time;
    CountdownEnd end;
    int timer = 0;

    // Shows the time left, or the end's text once the end has come; says whether it has.
    bool ShowIsOver() const {
        const int64_t left = ServerManager::TimeLeft(until());
        if (end.atZero ? left > 0 : left >= 0) {
            element.SetText(label, Format(pattern, time(left)));
            return false;
        }
        if (end.text) element.SetText(label, *end.text);
        return true;
    }
};

void Tick(std::shared_ptr<Countdown> countdown) {
    if (!countdown->ShowIsOver()) return;
    if (!countdown->end.untilRefreshed) countdown->element.StopTimer(std::exchange(countdown->timer, 0));
    if (countdown->end.run) countdown->end.run();
}

}  // namespace

int ShowCountdown(UIElement& element, std::string label, CountdownUntil endTime, std::string pattern,
                  CountdownTime time, CountdownEnd end, bool unscaled) {
    auto countdown = std::make_shared<Countdown>(
        Countdown{element, std::move(label), std::move(endTime), std::move(pattern), std::move(time), std::move(end)});
    if (countdown->ShowIsOver()) {
        if (countdown->end.run) countdown->end.run();
        if (!countdown->end.untilRefreshed) return 0;
    }
    // The first tick comes on the next frame, then one each second.
    countdown->timer = element.StartTimer(0, [countdown] { Tick(countdown); }, true, 1, unscaled);
    return countdown->timer;
}

int ShowEverySecond(UIElement& element, std::string label, std::function<std::string()> text) {
    const auto show = [&element, label = std::move(label), text = std::move(text)] { element.SetText(label, text()); };
    show();
    return element.StartTimer(0, show, true, 1);
}

}  // namespace wk
