#pragma once

#include <functional>
#include <utility>

#include "core/timer_mgr.h"

namespace wk {

/// A timer on the unscaled clock that fires once. It counts as set until it is cancelled, even after firing.
class OneShot {
public:
    void Start(float seconds, std::function<void()> action) {
        Cancel();
        id_ = TimerMgr::AddUnscale(seconds, [action = std::move(action)](int) { action(); });
    }

    /// Whether it was set.
    bool Cancel() {
        if (!IsSet()) return false;
        TimerMgr::Remove(std::exchange(id_, kNone));
        return true;
    }

    bool IsSet() const { return id_ != kNone; }

private:
    static constexpr int kNone = -1;
    int id_ = kNone;
};

}  // namespace wk
