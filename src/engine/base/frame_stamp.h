#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/time.h"

namespace wk {

/// A moment by the real-time clock as the frames tell it. The clock reads the same all through a frame, as old as the
/// frame's start, so what happens during one is timed from the start of a later one: a long frame cannot make it look
/// older than it is.
class FrameStamp {
public:
    /// This moment, to be timed once a later frame has begun.
    FrameStamp() : frame_(Time::FrameCount()) {}

    /// Takes the clock if a later frame has begun; called as each frame begins, the stamp is that frame's start.
    void Settle() {
        if (frame_ && Time::FrameCount() > *frame_) {
            at_ = Time::RealtimeSinceStartup();
            frame_.reset();
        }
    }
    bool IsSettled() const { return !frame_; }
    /// Seconds since the moment; none have passed until it is settled.
    double Age() const { return frame_ ? 0 : Time::RealtimeSinceStartup() - at_; }

private:
    std::optional<int64_t> frame_;
    double at_ = 0;
};

}  // namespace wk
