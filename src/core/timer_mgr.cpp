#include "core/timer_mgr.h"

#include <vector>

#include "core/log/log.h"
#include "core/mono_singleton.h"
#include "engine/base/immortal.h"
#include "engine/base/time.h"

namespace wk {
namespace {

/// One timer. Nothing reads its `startTime` and `delayTime` after they give `executeTime`, so neither is kept.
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

int _currentTimerId = 0;
// Doubles, because a float sum of frame times runs slow within hours.
double _currentTime = 0;
double _currentUnscaledTime = 0;

std::vector<TimerInfo>& _allTimerInfos() { return Immortal<std::vector<TimerInfo>>(); }

/// Counts a timer down by one frame, and tells whether it fires in it.
bool Advance(TimerInfo& timer, float dt, float unScaleDt) {
    // A timer whose owner has ended would skip its call for good, so it goes at once instead of waiting for a remove.
    if (timer.handler.OwnerEnded()) timer.needToRemove = true;
    if (timer.needToRemove || !timer.handler) return false;
    if ((timer.isIgnoreTimeScale ? _currentUnscaledTime : _currentTime) < timer.executeTime) return false;
    timer.duration -= timer.isIgnoreTimeScale ? unScaleDt : dt;
    if (timer.duration > 0) return false;
    timer.duration += timer.interval;
    timer.needToRemove = !timer.loop;
    return true;
}

}  // namespace

int TimerMgr::Add(float delayTime, Callback callback, bool loop, float interval, bool isIgnoreTimeScale) {
    StartTicking();
    const double now = isIgnoreTimeScale ? _currentUnscaledTime : _currentTime;
    _allTimerInfos().push_back(
        {++_currentTimerId, now + delayTime, interval, loop, isIgnoreTimeScale, std::move(callback)});
    return _currentTimerId;
}

void TimerMgr::Remove(int timerId) {
    for (TimerInfo& timer : _allTimerInfos()) timer.needToRemove |= timer.timerId == timerId;
}

void TimerMgr::OnUpdate(float dt, float unScaleDt) {
    _currentTime += dt;
    _currentUnscaledTime += unScaleDt;
    auto& timers = _allTimerInfos();
    // By index: a callback may add timers, and this pass visits them too.
    for (size_t i = 0; i < timers.size(); ++i) {
        if (!Advance(timers[i], dt, unScaleDt)) continue;
        try {
            timers[i].handler(timers[i].timerId);
        } catch (const std::exception& error) {
            // Its `Log::LogError` line, under the same error switch, but with the place where it was thrown.
            Log::LogException(error);
        }
    }
    // Swept every pass, not only after one that met a marked timer: a timer removed after its visit goes now rather
    // than a pass later, and none of them fires again either way.
    std::erase_if(timers, [](const TimerInfo& timer) { return timer.needToRemove; });
}

void TimerMgr::StartTicking() { TimerObj::instance(); }

}  // namespace wk
