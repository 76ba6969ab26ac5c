#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/object.h"
#include "engine/task/task.h"

namespace wk {

class Node;

/// Originals and their copies while a subtree is cloned.
class CloneMap {
public:
    /// Points each handle at the copy of its target, if that target was cloned too.
    template <class... Refs>
    void Apply(Refs&... refs) const {
        (Redirect(refs), ...);
    }

private:
    friend class Node;

    template <class T>
    void Redirect(Ref<T>& ref) const {
        const auto copy = copies_.find(ref.Get());
        if (copy != copies_.end()) ref = static_cast<T*>(copy->second);
    }
    template <class T>
    void Redirect(std::vector<T>& refs) const {
        for (T& ref : refs) Redirect(ref);
    }

    std::unordered_map<const Object*, Object*> copies_;
};

/// Behaviour or data on a node. Cloning a node copy-constructs its components; one that cannot be copied is left out.
/// Overrides of the hooks stay public: only components that override `Update` or `LateUpdate` are visited each frame.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), traits_(other.traits_), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    /// Null once the node is destroyed.
    const Ref<Node>& GetNode() const { return node_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// True between `OnEnable` and `OnDisable`: enabled, on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return running_; }
    /// Whether it is a renderer, which the cameras look for on every node in every frame.
    bool Draws() const { return traits_.draws; }

    /// Removes the component at the end of the frame.
    void Destroy();
    /// Ties a running task to this component: it is stopped when the component is destroyed.
    Task<> StartRoutine(Task<> routine);
    void StopAllRoutines();

    /// Once, inside `AddComponent` or when its whole template or clone stands, whether or not the node is active.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, in the first update phase that finds it enabled.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The node has a new parent.
    virtual void OnParentChanged() {}
    /// A direct child was added, removed, moved among its siblings, or switched on or off.
    virtual void OnChildrenChanged() {}
    /// Called on a fresh copy, before `OnCreate`: `clones.Apply(label_, icon_)` for each handle into the subtree.
    virtual void Relink(const CloneMap& clones) {}
    /// Lower orders update first; equal ones in the order they were first enabled.
    virtual int UpdateOrder() const { return 0; }

private:
    friend class Node;
    friend class Scene;

    /// What was known of the concrete type when the component was added.
    struct Traits {
        std::shared_ptr<Component> (*copy)(const Component&) = nullptr;
        bool starts = false, updates = false, updatesLate = false, draws = false;
    };

    void Create();
    void RefreshRunning();
    void End();

    Ref<Node> node_;
    Traits traits_;
    /// Made at the first routine: most components never start one.
    std::unique_ptr<std::vector<Task<>>> routines_;
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool ending_ = false;
    bool listed_ = false;
};

}  // namespace wk
