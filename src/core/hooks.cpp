/*
 * Keeps a rank-ordered multimap of steps for each phase, which `Add` fills and `Run` walks in
 * order.
 */
#include "core/hooks.h"

#include <array>
#include <map>

#include "engine/base/error.h"
#include "engine/base/immortal.h"

namespace wk {
namespace {

using Steps = std::multimap<int, std::function<void()>>;

Steps& StepsOf(Phase phase) {
    return Immortal<std::array<Steps, static_cast<size_t>(Phase::Count)>>().at(static_cast<size_t>(phase));
}

}  // namespace

void Hooks::Add(Phase phase, int rank, std::function<void()> step) { StepsOf(phase).emplace(rank, std::move(step)); }

void Hooks::Run(Phase phase) {
    const bool isStartUp = phase == Phase::ManagerInit || phase == Phase::PlayerDataInit;
    for (const auto& [rank, step] : StepsOf(phase)) {
        // A start-up step runs unguarded, so its exception leaves `Run` and the later steps do not
        // run.
        if (isStartUp) {
            step();
        } else {
            Guarded(step);
        }
    }
}

}  // namespace wk
