#pragma once

#include "engine/base/delegate.h"

namespace wk {

/// Callbacks after a delay, once or repeatedly. A timer fires at most once a frame, and ends with its owner.
class TimerMgr {
public:
    /// It is given the timer's id, or nothing.
    using Callback = Delegate<int>;

    /// Returns the timer's id, counted from 1. Times are seconds on the scaled clock, which stops when the game pauses.
    static int Add(float delayTime, Callback callback, bool loop = false, float interval = 0,
                   bool isIgnoreTimeScale = false);
    static int AddUnscale(float delayTime, Callback callback, bool loop = false, float interval = 0) {
        return Add(delayTime, std::move(callback), loop, interval, true);
    }
    /// An id that names no timer is ignored.
    static void Remove(int timerId);

    static void OnUpdate(float dt, float unScaleDt);
    /// Makes the persistent node that calls `OnUpdate` each frame, unless it exists. The first `Add` does so too.
    /// Built in code: no scene carries a `timerObj` or `timerGameObj` template to copy.
    static void StartTicking();
};

}  // namespace wk
