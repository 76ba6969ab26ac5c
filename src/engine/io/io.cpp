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

constexpr auto kSettleLimit = std::chrono::seconds(5);
constexpr auto kSettlePause = std::chrono::microseconds(50);

struct Loop {
    Loop() { Engine::On(FramePhase::Io).Add(Poll); }

    boost::asio::io_context context{1};
    std::multimap<std::uint64_t, std::function<void()>> events;
    std::vector<std::weak_ptr<detail::Activity>> activities;
    std::uint64_t lastSource = 0;
    bool lockstep = false;
};

Loop& TheLoop() { return Immortal<Loop>(); }

bool Pump() {
    auto& context = TheLoop().context;
    const bool finished = detail::PumpHttp();
    context.restart();
    return context.poll() > 0 || finished;
}

bool IsAnyBusy() {
    return std::ranges::any_of(TheLoop().activities, [](const auto& weak) {
        const auto activity = weak.lock();
        return activity && activity->IsBusy();
    });
}

}  // namespace

void Poll() {
    auto& loop = TheLoop();
    for (std::size_t i = 0; i < loop.activities.size(); ++i) {
        if (const auto activity = loop.activities[i].lock()) activity->OnPoll();
    }
    if (loop.lockstep) {
        Settle();
    } else {
        Pump();
    }
    for (const auto& [source, deliver] : std::exchange(loop.events, {})) Guarded(deliver);
}

void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
    for (bool progressed = Pump(); IsAnyBusy() && std::chrono::steady_clock::now() < deadline; progressed = Pump()) {
        if (!progressed) std::this_thread::sleep_for(kSettlePause);
    }
}

void SetLockstep(bool lockstep) { TheLoop().lockstep = lockstep; }

void Wait(std::chrono::milliseconds limit) {
    TheLoop().context.restart();
    TheLoop().context.run_one_for(limit);
}

namespace detail {

boost::asio::io_context& Context() { return TheLoop().context; }

std::uint64_t NewSource() { return ++TheLoop().lastSource; }

void Post(std::uint64_t source, std::function<void()> event) { TheLoop().events.emplace(source, std::move(event)); }

void Watch(std::weak_ptr<Activity> activity) {
    auto& activities = TheLoop().activities;
    std::erase_if(activities, [](const auto& weak) { return weak.expired(); });
    activities.push_back(std::move(activity));
}

}  // namespace detail
}  // namespace wk::Io
