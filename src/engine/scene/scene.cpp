#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/immortal.h"

namespace wk {
namespace {

struct Updater {
    Ref<Component> component;
    int order;
};

struct SceneState {
    std::vector<std::shared_ptr<Node>> roots;
    std::vector<Ref<Object>> doomed;
    /// Enabled since the last update phase; they join `updaters` when the next one begins.
    std::vector<Ref<Component>> newcomers;
    std::vector<Updater> updaters;
};

SceneState& State() { return Immortal<SceneState>(); }

}  // namespace

std::vector<std::shared_ptr<Node>>& Scene::RootList() { return State().roots; }

std::vector<Ref<Node>> Scene::Roots() { return {RootList().begin(), RootList().end()}; }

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
    auto& [roots, doomed, newcomers, updaters] = State();
    // By index: a component that starts may enable others.
    for (size_t i = 0; i < newcomers.size(); ++i) {
        Component* component = newcomers[i].Get();
        if (!component) continue;
        if (component->running_ && !std::exchange(component->started_, true)) Guarded([&] { component->Start(); });
        const int order = component->UpdateOrder();
        updaters.insert(std::ranges::upper_bound(updaters, order, {}, &Updater::order), {component, order});
    }
    newcomers.clear();
    std::erase_if(updaters, [](const Updater& updater) {
        Component* component = updater.component.Get();
        if (!component) return true;
        component->listed_ = component->running_ && (component->traits_.updates || component->traits_.updatesLate);
        return !component->listed_;
    });
}

void Scene::UpdateComponents() {
    AdmitNewcomers();
    for (const Updater& updater : State().updaters) {
        Component* component = updater.component.Get();
        if (component && component->running_ && component->traits_.updates) Guarded([&] { component->Update(); });
    }
}

void Scene::LateUpdateComponents() {
    for (const Updater& updater : State().updaters) {
        Component* component = updater.component.Get();
        if (component && component->running_ && component->traits_.updatesLate) {
            Guarded([&] { component->LateUpdate(); });
        }
    }
}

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
