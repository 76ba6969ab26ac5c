#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace wk {

/// The root nodes, and the part of the frame that belongs to components.
class Scene {
public:
    static std::vector<Ref<Node>> Roots();
    /// The same into a list that keeps its room, for what walks the roots every frame.
    static void Roots(std::vector<Ref<Node>>& into);
    /// The node at "Root/a/b", active or not, or null.
    static Ref<Node> Find(std::string_view path);
    /// The first `T` on an active node, or null.
    template <class T>
    static Ref<T> FindActive() {
        for (const Ref<Node>& root : Roots()) {
            for (const Ref<T>& component : root->GetComponentsInChildren<T>()) {
                if (component->GetNode()->ActiveInHierarchy()) return component;
            }
        }
        return {};
    }
    /// What loading a single scene does first.
    static void DestroyTransientRoots();
    /// The nodes in memory, for finding leaks.
    static int NodeCount();

    // Called by the engine once a frame.
    static void UpdateComponents();
    static void LateUpdateComponents();
    static void DestroyPending();

private:
    friend class Node;
    friend class Component;

    static std::vector<std::shared_ptr<Node>>& RootList();
    static void DestroyLater(Ref<Object> nodeOrComponent);
    static void Enlist(Component& component);
    static void AdmitNewcomers();
};

}  // namespace wk
