#include "engine/io/io.h"

#include <algorithm>
#include <map>
#include <thread>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/engine.h"
#include "engine/io/loop.h"

namespace wk::Io {
namespace {

constexpr auto kSettlePause = std::chrono::microseconds(50);
/// What is left over waits for the next poll.
constexpr auto kLongestPump = std::chrono::milliseconds(50);
/// Each round of a cancel ends what the handlers of the round before started; a handler that retries for ever is left
/// unanswered after this many.
constexpr int kMostCancelRounds = 8;
/// The handlers of aborted operations run in a few turns; this bounds a chain of them that never ends.
constexpr int kMostAbortTurns = 100;

struct Loop {
    Loop() { Engine::On(FramePhase::Io).Add(Poll); }

    boost::asio::io_context context{1};
    std::multimap<std::uint64_t, std::function<void()>> events;
    std::vector<std::weak_ptr<detail::Activity>> activities;
    std::uint64_t lastSource = 0;
    bool lockstep = false;
    bool cancelling = false;
};

Loop& TheLoop() { return Immortal<Loop>(); }

/// Runs the ready handlers, for at most a frame's share of time: under a stream that never pauses the work would never
/// run out, and the frame clock, which times connections out, would stand still until it did.
bool Pump() {
    auto& context = TheLoop().context;
    const bool finished = detail::PumpHttp();
    context.restart();
    const auto deadline = std::chrono::steady_clock::now() + kLongestPump;
    bool ran = false;
    while (context.poll_one() > 0) {
        ran = true;
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    return ran || finished;
}

/// By index, since what an activity does may start others.
template <class Step>
void ForEachActivity(Step step) {
    auto& activities = TheLoop().activities;
    for (std::size_t i = 0; i < activities.size(); ++i) {
        if (const auto activity = activities[i].lock()) step(*activity);
    }
}

void Deliver() {
    for (const auto& [source, deliver] : std::exchange(TheLoop().events, {})) Guarded(deliver);
}

bool IsAnyBusy() {
    return std::ranges::any_of(TheLoop().activities, [](const auto& weak) {
        const auto activity = weak.lock();
        return activity && activity->IsBusy();
    });
}

}  // namespace

void Poll() {
    ForEachActivity([](detail::Activity& activity) { activity.OnPoll(); });
    if (TheLoop().lockstep) {
        Settle();
    } else {
        Pump();
    }
    Deliver();
}

void Settle(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (bool progressed = Pump(); IsAnyBusy() && std::chrono::steady_clock::now() < deadline; progressed = Pump()) {
        if (!progressed) std::this_thread::sleep_for(kSettlePause);
    }
}

void CancelPending() {
    auto& loop = TheLoop();
    loop.cancelling = true;
    for (int round = 0; round < kMostCancelRounds; ++round) {
        ForEachActivity([](detail::Activity& activity) { activity.Cancel(); });
        for (int turn = 0; turn < kMostAbortTurns && Pump(); ++turn) {
        }
        if (loop.events.empty()) break;
        Deliver();
    }
    loop.cancelling = false;
}

void SetLockstep(bool lockstep) { TheLoop().lockstep = lockstep; }

void Wait(std::chrono::milliseconds limit) {
    TheLoop().context.restart();
    TheLoop().context.run_one_for(limit);
}

namespace detail {

boost::asio::io_context& Context() { return TheLoop().context; }

std::uint64_t NewSource() { return ++TheLoop().lastSource; }

bool IsCancelling() { return TheLoop().cancelling; }

void Post(std::uint64_t source, std::function<void()> event) { TheLoop().events.emplace(source, std::move(event)); }

void Watch(std::weak_ptr<Activity> activity) {
    auto& activities = TheLoop().activities;
    std::erase_if(activities, [](const auto& weak) { return weak.expired(); });
    activities.push_back(std::move(activity));
}

}  // namespace detail
}  // namespace wk::Io
