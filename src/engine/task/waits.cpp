/*
 * Turns waiting into tasks that a frame phase settles. The functions at the end store a condition,
 * a host and a first frame in the list of a phase and hand back the task of the stored source.
 * When the phase runs, its list completes the waits that are over and keeps the others in order. A
 * wait whose host has ended is dropped without a result, and the loss of its source unwinds the
 * awaiter.
 */
#include "engine/task/waits.h"

#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/engine.h"

namespace wk {
namespace {

/// The waits that are tested in one phase of the frame.
template <FramePhase Phase>
class WaitList {
public:
    WaitList() { Engine::On(Phase).Add({this, &WaitList::Resume}); }

    Task<> Add(std::function<bool()> isOver, Ref<Object> host, int64_t firstFrame) {
        return waits_.emplace_back(std::move(isOver), std::move(host), firstFrame).source.GetTask();
    }

private:
    struct Wait {
        std::function<bool()> isOver;
        Ref<Object> host;
        int64_t firstFrame;
        TaskSource<> source;
    };

    void Resume() {
        // Completing a wait resumes its awaiter at once, and that may add new waits. The swap
        // sends those to `waits_`, not into the vector being walked.
        walked_.swap(waits_);
        for (Wait& wait : walked_) {
            if (!Settle(wait)) kept_.push_back(std::move(wait));
        }
        // Unwinding an orphaned awaiter may add waits, and those come after the older ones.
        walked_.clear();
        std::ranges::move(waits_, std::back_inserter(kept_));
        waits_.clear();
        waits_.swap(kept_);
    }

    static bool Settle(const Wait& wait) {
        if (wait.host.WasSet() && !wait.host) return true;
        // A WaitUntil called in frame 10 is first tested in frame 11, so even a Delay of zero
        // seconds does not end in the frame that asked for it.
        if (Time::FrameCount() < wait.firstFrame) return false;
        try {
            if (wait.isOver && !wait.isOver()) return false;
        } catch (...) {
            wait.source.SetException(std::current_exception());
        }
        // Does nothing after a failure, since a source keeps its first outcome.
        wait.source.SetResult();
        return true;
    }

    std::vector<Wait> waits_, walked_, kept_;
};

}  // namespace

Task<> WaitUntil(std::function<bool()> condition, Ref<Object> host) {
    return Immortal<WaitList<FramePhase::Routines>>().Add(std::move(condition), std::move(host),
                                                          Time::FrameCount() + 1);
}

Task<> NextFrame(Ref<Object> host) { return WaitUntil(nullptr, std::move(host)); }

Task<> Delay(double seconds, Ref<Object> host) {
    return WaitUntil([end = Time::Now() + seconds] { return Time::Now() >= end; }, std::move(host));
}

Task<> DelayRealtime(double seconds, Ref<Object> host) {
    const double end = Time::RealtimeSinceStartup() + seconds;
    return WaitUntil([end] { return Time::RealtimeSinceStartup() >= end; }, std::move(host));
}

Task<> EndOfFrame(Ref<Object> host) {
    return Immortal<WaitList<FramePhase::EndOfFrame>>().Add(nullptr, std::move(host), Time::FrameCount());
}

}  // namespace wk
