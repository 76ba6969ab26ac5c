#pragma once

#include <string_view>

#include "engine/scene/node.h"

// Operations on nodes that may be missing or destroyed. Those of EngineExtensions and MyUtils that a node does
// itself are its own: SetRotation, SetLayerRecursively for SetLayer, Destroy at the end of the frame, `ActiveSelf` for
// IsActive (of a component, of its `GetNode()`); so are the rectangle's (`RectTransform::SetAnchoredPosition` and
// `AnchoredPosition` for `SetAnchoredPositionX`, `SetAnchoredPositionY`, `GetAnchoredPosition`), and
// `Node::GetOrAddComponent` for `AddMissCompoent`. The `Extensions` are `NoZeroNormalize` and `std::string::ends_with`
// (for `EndsWithFast`). `Node::SetParent` keeps the local placement unless told to keep the world one, so a caller that
// wants the extension's two-argument form passes true.

namespace wk::MyUtils {

inline void SetActive(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}
inline void SetActive(const Ref<Component>& component, bool active) {
    if (component) SetActive(component->GetNode(), active);
}

/// The `FindChildComp<T>`, with its `_FindComponent<T>` step inline: null when the root, the child or its component is
/// missing.
template <class T>
Ref<T> FindComponent(const Ref<Node>& root, std::string_view path) {
    const Ref<Node> child = root ? root->Find(path) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}
template <class T>
Ref<T> FindComponent(const Ref<Component>& component, std::string_view path) {
    return FindComponent<T>(component ? component->GetNode() : nullptr, path);
}

inline void DestroyAllChildren(const Ref<Node>& node) {
    if (!node) return;
    for (const Ref<Node>& child : node->Children()) child->Destroy();
}

/// A rectangle's `ResetRectTransform` is this and then `RectTransform::SetAnchoredPosition({0, 0})`.
inline void ResetTransform(const Ref<Node>& node) {
    if (!node) return;
    node->SetLocalPosition(Vec3(0));
    node->SetLocalEulerAngles(Vec3(0));
    node->SetLocalScale(1);
}

}  // namespace wk::MyUtils
