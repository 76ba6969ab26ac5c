/*
 * Times firing an event and ticking timers, and fails either benchmark if its step calls operator
 * new. The handlers and timers are registered before the measured loop and removed after it, so
 * that they do not burden what runs next.
 */
#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "core/event.h"
#include "core/timer_mgr.h"

namespace wk {
namespace {

const Event<int, std::string> kMeasured{"Measured"};

template <class F>
void MeasureWithoutAllocating(benchmark::State& state, const F& step) {
    size_t allocations = 0;
    for (auto _ : state) {
        // Read on either side of the step alone, so that allocations made by the benchmark library
        // or the set-up are not charged to it.
        const size_t before = AllocationCount();
        step();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError("it allocates");
}

void FireEventToTenHandlers(benchmark::State& state) {
    // Too long for a string's inline buffer, so a copy made on the way to a handler would allocate
    // and be noticed.
    const std::string text(100, 'x');
    for (int i = 0; i < 10; ++i) {
        // The address of the text serves as the owner, by which RemoveOwner finds the ten handlers
        // again.
        EventDispatcher::Add(kMeasured,
                             {&text, [](int number, const std::string&) { benchmark::DoNotOptimize(number); }});
    }
    MeasureWithoutAllocating(state, [&] { EventDispatcher::Fire(kMeasured, 1, text); });
    EventDispatcher::RemoveOwner(kMeasured, &text);
}
BENCHMARK(FireEventToTenHandlers);

void TickThousandTimers(benchmark::State& state) {
    std::vector<int> timers(1000);
    for (int& id : timers) id = TimerMgr::Add(0, [] {}, true, 1);
    MeasureWithoutAllocating(state, [] { TimerMgr::OnUpdate(1.f / 60, 1.f / 60); });
    for (const int id : timers) TimerMgr::Remove(id);
}
BENCHMARK(TickThousandTimers);

}  // namespace
}  // namespace wk
