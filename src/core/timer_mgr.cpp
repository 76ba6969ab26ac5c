#include "core/timer_mgr.h"

#include <vector>

#include "core/log/log.h"
#include "core/mono_singleton.h"
#include "engine/base/immortal.h"
#include "engine/base/time.h"

namespace wk {
namespace {

/// One timer.
struct TimerInfo {
    int timerId;
    double executeTime;
    float interval;
    bool loop;
    bool isIgnoreTimeScale;
    TimerMgr::Callback handler;
    /// Counts down to the next firing and carries the overshoot, so that intervals hold on average.
    float duration = 0;
    bool needToRemove = false;
};

/// The component that ticks the timers.
class TimerObj : public MonoSingleton<TimerObj> {
public:
    void Update() override { TimerMgr::OnUpdate(Time::DeltaTime(), Time::UnscaledDeltaTime()); }
};

int lastTimerId = 0;
// Doubles, because a float sum of frame times runs slow within hours.
double scaledClock = 0;
double unscaledClock = 0;

std::vector<TimerInfo>& Timers() { return Immortal<std::vector<TimerInfo>>(); }

/// Counts a timer down by one frame, and tells whether it fires in it.
bool Advance(TimerInfo& timer, float dt, float unScaleDt) {
    if (timer.handler.OwnerEnded()) timer.needToRemove = true;
    if (timer.needToRemove || !timer.handler) return false;
    if ((timer.isIgnoreTimeScale ? unscaledClock : scaledClock) < timer.executeTime) return false;
    timer.duration -= timer.isIgnoreTimeScale ? unScaleDt : dt;
    if (timer.duration > 0) return false;
    timer.duration += timer.interval;
    timer.needToRemove = !timer.loop;
    return true;
}

}  // namespace

int TimerMgr::Add(float delayTime, Callback callback, bool loop, float interval, bool isIgnoreTimeScale) {
    StartTicking();
    const double now = isIgnoreTimeScale ? unscaledClock : scaledClock;
    Timers().push_back({++lastTimerId, now + delayTime, interval, loop, isIgnoreTimeScale, std::move(callback)});
    return lastTimerId;
}

void TimerMgr::Remove(int timerId) {
    for (TimerInfo& timer : Timers()) timer.needToRemove |= timer.timerId == timerId;
}

void TimerMgr::OnUpdate(float dt, float unScaleDt) {
    scaledClock += dt;
    unscaledClock += unScaleDt;
    auto& timers = Timers();
    // By index: a callback may add timers, and this pass visits them too.
    for (size_t i = 0; i < timers.size(); ++i) {
        if (!Advance(timers[i], dt, unScaleDt)) continue;
        try {
            timers[i].handler(timers[i].timerId);
        } catch (const std::exception& error) {
            Log::LogException(error);
        }
    }
    std::erase_if(timers, [](const TimerInfo& timer) { return timer.needToRemove; });
}

void TimerMgr::StartTicking() { TimerObj::instance(); }

}  // namespace wk
