#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/prefetch.h"

namespace wk {
namespace {

/// How far ahead the update phases ask for the components that they will call.
constexpr std::size_t kUpdatersAhead = 4;

struct Updater {
    Ref<Component> component;
    int order;
    /// What its kind overrides, which never changes: a phase passes the others by without reading them.
    bool updates = false, updatesLate = false;
    /// For asking for it ahead only; it is read through `component`.
    const Component* address = nullptr;
};

struct SceneState {
    std::vector<std::shared_ptr<Node>> roots;
    std::vector<Ref<Object>> doomed;
    /// Enabled since the last update phase; they join `updaters` when the next one begins.
    std::vector<Ref<Component>> newcomers;
    std::vector<Updater> updaters;
    // Scratch space for admitting newcomers, kept to spare allocations.
    std::vector<Updater> arrivals, merged;
};

SceneState& State() { return Immortal<SceneState>(); }

/// Asks for what a phase reads of a listed component: its life and its flags.
void AskFor(const Updater& updater) {
    constexpr std::size_t kComponentBytes = 128;
    Prefetch(updater.component.Identity());
    Prefetch(updater.address, kComponentBytes);
}

/// Puts each arrival after the updaters of its order, in the order they came: the list is sorted and merged once
/// instead of each arrival moving the crowd behind it.
void Merge(std::vector<Updater>& updaters, std::vector<Updater>& arrivals, std::vector<Updater>& merged) {
    // By insertion, which keeps equals in order: arrivals are few.
    for (size_t i = 1; i < arrivals.size(); ++i) {
        for (size_t j = i; j > 0 && arrivals[j - 1].order > arrivals[j].order; --j)
            std::swap(arrivals[j - 1], arrivals[j]);
    }
    // Moved, not copied, so that no life is counted again.
    merged.clear();
    auto arrival = arrivals.begin();
    for (Updater& updater : updaters) {
        for (; arrival != arrivals.end() && arrival->order < updater.order; ++arrival) {
            merged.push_back(std::move(*arrival));
        }
        merged.push_back(std::move(updater));
    }
    for (; arrival != arrivals.end(); ++arrival) merged.push_back(std::move(*arrival));
    updaters.swap(merged);
    merged.clear();
    arrivals.clear();
}

}  // namespace

std::vector<std::shared_ptr<Node>>& Scene::RootList() { return State().roots; }

std::vector<Ref<Node>> Scene::Roots() { return {RootList().begin(), RootList().end()}; }

void Scene::Roots(std::vector<Ref<Node>>& into) { into.assign(RootList().begin(), RootList().end()); }

Ref<Node> Scene::Find(std::string_view path) {
    const std::string_view name = path.substr(0, path.find('/'));
    for (const auto& root : RootList()) {
        if (root->Name() == name) return root->Find(path.substr(std::min(name.size() + 1, path.size())));
    }
    return {};
}

void Scene::DestroyTransientRoots() {
    for (const Ref<Node>& root : Roots()) {
        if (root && !root->IsPersistent()) root->DestroyNow();
    }
}

void Scene::Enlist(Component& component) {
    const auto& traits = component.traits_;
    const bool wanted = traits.updates || traits.updatesLate || (traits.starts && !component.started_);
    if (wanted && !std::exchange(component.listed_, true)) State().newcomers.emplace_back(&component);
}

void Scene::AdmitNewcomers() {
    SceneState& state = State();
    std::vector<Ref<Component>>& newcomers = state.newcomers;
    std::vector<Updater>& updaters = state.updaters;
    std::vector<Updater>& arrivals = state.arrivals;
    // By index: a component that starts may enable others.
    for (size_t i = 0; i < newcomers.size(); ++i) {
        Component* component = newcomers[i].Get();
        if (!component) continue;
        if (component->running_ && !std::exchange(component->started_, true)) Guarded([&] { component->Start(); });
        arrivals.push_back({component, component->UpdateOrder(), component->traits_.updates,
                            component->traits_.updatesLate, component});
    }
    newcomers.clear();
    if (!arrivals.empty()) Merge(updaters, arrivals, state.merged);
    // Those that have ended or stopped leave the list.
    size_t kept = 0;
    for (size_t i = 0; i < updaters.size(); ++i) {
        if (i + kUpdatersAhead < updaters.size()) AskFor(updaters[i + kUpdatersAhead]);
        Component* component = updaters[i].component.Get();
        if (!component) continue;
        component->listed_ = component->running_ && (updaters[i].updates || updaters[i].updatesLate);
        if (!component->listed_) continue;
        if (kept != i) updaters[kept] = std::move(updaters[i]);
        ++kept;
    }
    updaters.erase(updaters.begin() + static_cast<std::ptrdiff_t>(kept), updaters.end());
}

/// Calls `step` on each listed component that overrides it and is running, asking for those ahead meanwhile.
template <bool Updater::* overrides, void (Component::*step)()>
void RunPhase() {
    const std::vector<Updater>& updaters = State().updaters;
    for (std::size_t i = 0; i < updaters.size(); ++i) {
        if (i + kUpdatersAhead < updaters.size() && updaters[i + kUpdatersAhead].*overrides) {
            AskFor(updaters[i + kUpdatersAhead]);
        }
        if (!(updaters[i].*overrides)) continue;
        Component* component = updaters[i].component.Get();
        if (component && component->IsActiveAndEnabled()) Guarded([&] { (component->*step)(); });
    }
}

void Scene::UpdateComponents() {
    AdmitNewcomers();
    RunPhase<&Updater::updates, &Component::Update>();
}

void Scene::LateUpdateComponents() { RunPhase<&Updater::updatesLate, &Component::LateUpdate>(); }

void Scene::DestroyLater(Ref<Object> nodeOrComponent) { State().doomed.push_back(std::move(nodeOrComponent)); }

void Scene::DestroyPending() {
    auto& doomed = State().doomed;
    // By index: what is destroyed may doom more.
    for (size_t i = 0; i < doomed.size(); ++i) {
        if (const Ref<Node> node = doomed[i].As<Node>()) {
            node->DestroyNow();
        } else if (const Ref<Component> component = doomed[i].As<Component>()) {
            component->GetNode()->Remove(*component);
        }
    }
    doomed.clear();
}

}  // namespace wk
