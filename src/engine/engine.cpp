/*
 * Runs one frame: the clock moves first, then each phase in enum order, and last the objects
 * handed over for release are let go. Listeners and that list live in one immortal state.
 */
#include "engine/engine.h"

#include <array>

#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"

namespace wk {
namespace {

constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::Count);

struct EngineState {
    std::array<Signal<>, kPhaseCount> phases;
    std::vector<std::shared_ptr<const void>> ended;
    bool wantsToQuit = false;
};

void RunPhase(FramePhase phase) {
    if (phase == FramePhase::Update) Scene::UpdateComponents();
    if (phase == FramePhase::LateUpdate) Scene::LateUpdateComponents();
    // Listeners run after the components of the same phase, but before pending nodes are
    // destroyed.
    Engine::On(phase).Fire();
    if (phase == FramePhase::EndOfFrame) Scene::DestroyPending();
}

}  // namespace

void Engine::Step(double realSeconds) {
    Time::Advance(realSeconds);
    for (size_t phase = 0; phase < kPhaseCount; ++phase) RunPhase(static_cast<FramePhase>(phase));
    // A destructor may add to the list.
    auto& ended = Immortal<EngineState>().ended;
    while (!ended.empty()) {
        // Taken off the list before it is released, so a destructor that adds an entry does not
        // disturb the vector; the loop then picks that entry up too.
        const auto last = std::move(ended.back());
        ended.pop_back();
    }
}

Signal<>& Engine::On(FramePhase phase) { return Immortal<EngineState>().phases.at(static_cast<size_t>(phase)); }

void Engine::ReleaseAtEndOfFrame(std::shared_ptr<const void> object) {
    Immortal<EngineState>().ended.push_back(std::move(object));
}

void Engine::Quit() { Immortal<EngineState>().wantsToQuit = true; }

bool Engine::WantsToQuit() { return Immortal<EngineState>().wantsToQuit; }

}  // namespace wk
