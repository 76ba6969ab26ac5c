/*
 * Drives a component through creation, running and its end, calling each hook at the matching
 * change of state. Flags are set before hooks run, so a hook that calls back in finds the new
 * state and is not repeated.
 */
#include "engine/scene/component.h"

#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace wk {

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    RefreshRunning();
}

void Component::Destroy() { Scene::DestroyLater(this); }

Task<> Component::StartRoutine(Task<> routine) {
    if (ending_) routine.Stop();
    if (!routine.IsRunning()) return routine;
    if (!routines_) routines_ = std::make_unique<std::vector<Task<>>>();
    // Finished tasks are dropped here, or the list would grow with each start.
    std::erase_if(*routines_, [](const Task<>& task) { return !task.IsRunning(); });
    routines_->push_back(routine);
    return routine;
}

void Component::StopAllRoutines() {
    if (!routines_) return;
    // The list is emptied first, so that a stopping task may safely change it.
    for (const Task<>& routine : std::exchange(*routines_, {})) routine.Stop();
}

void Component::Create() {
    if (ending_ || std::exchange(created_, true)) return;
    Guarded([this] { OnCreate(); });
}

void Component::RefreshRunning() {
    const bool shouldRun = created_ && enabled_ && !ending_ && node_ && node_->ActiveInHierarchy();
    if (shouldRun == running_) return;
    running_ = shouldRun;
    if (running_) Scene::Enlist(*this);
    Guarded([this] { running_ ? OnEnable() : OnDisable(); });
}

void Component::End() {
    if (std::exchange(ending_, true)) return;
    // With `ending_` set this can only switch off, so `OnDisable` comes before the routines stop
    // and `OnDestroy` last.
    RefreshRunning();
    StopAllRoutines();
    if (created_) Guarded([this] { OnDestroy(); });
}

}  // namespace wk
