#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace wk {

/// One object of the tree that UI, battle and 3D share: a name, a transform, children and components.
/// Its parent owns it; everyone else holds a `Ref<Node>`.
class Node final : public Object {
public:
    /// A new node at its parent's origin, or a root.
    static Ref<Node> Create(std::string name, const Ref<Node>& parent = {});
    /// A deep copy with the same name and local placement.
    Ref<Node> Clone(const Ref<Node>& parent) const;

    /// Destroys the node and its children at the end of the frame.
    void Destroy();
    /// Destroys them inside the call; the memory still lasts until the end of the frame.
    void DestroyNow();
    bool IsBeingDestroyed() const { return doomed_; }

    const std::string& Name() const { return name_; }
    /// Written over the name it had, so that a reused instance renamed keeps its room.
    void SetName(std::string_view name) { name_.assign(name); }
    /// "Root/Child/Name", for messages.
    std::string Path() const;
    int InstanceId() const { return instanceId_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    /// The render layer, which cameras and overlap queries select by mask.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    /// A persistent root survives the loading of a single scene.
    bool IsPersistent() const { return persistent_; }
    void SetPersistent(bool persistent) { persistent_ = persistent; }

    // Hierarchy

    Ref<Node> Parent() const { return parent_; }
    /// A null parent makes it a root. Without `keepWorld`, the local placement is what stays.
    void SetParent(const Ref<Node>& parent, bool keepWorld = false);
    /// True for the node itself too.
    bool IsChildOf(const Ref<const Node>& ancestor) const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Ref<Node> GetChild(int index) const;
    /// A snapshot, safe to walk while the tree changes.
    std::vector<Ref<Node>> Children() const { return {children_.begin(), children_.end()}; }
    /// The live list, for walks that change nothing.
    const std::vector<std::shared_ptr<Node>>& ChildList() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    /// The node at "a/b/c", active or not, or null. An empty path is the node itself.
    Ref<Node> Find(std::string_view path);
    /// Like `Find`, but a missing node throws an error that names it.
    Ref<Node> Get(std::string_view path);
    /// The `T` on the node at `path`; throws when either is missing.
    template <class T>
    Ref<T> Get(std::string_view path = {}) {
        const Ref<Node> node = Get(path);
        if (T* component = node->TryGet<T>()) return component;
        node->ThrowMissing(typeid(T));
    }

    // Transform

    const Vec3& LocalPosition() const { return local_.position; }
    const Quat& LocalRotation() const { return local_.rotation; }
    const Vec3& LocalScale() const { return local_.scale; }
    Vec3 LocalEulerAngles() const { return ToEuler(local_.rotation); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vec3 Position() const { return World().position; }
    Quat Rotation() const { return World().rotation; }
    Vec3 LossyScale() const { return World().scale; }
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetPosition(Vec3 position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    /// Turns the node by `degrees` about an axis through a point of the world, moving it round that point.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 TransformPoint(Vec3 local) const { return World().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Kept until the node or one above it moves.
    const Mat4& LocalToWorld() const;

    // Components

    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        const Ref<T> component = AttachComponent<T>(std::forward<Args>(args)...);
        Wake(*component);
        return component;
    }
    /// Adds a component without calling its hooks, for builders that set up a whole tree and then call `Awaken`.
    template <class T, class... Args>
    Ref<T> AttachComponent(Args&&... args) {
        const auto component = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*component).traits_ = TraitsOf<T>();
        Attach(component);
        return component;
    }
    /// Creates every attached component of the subtree, parents first, and then enables them.
    void Awaken();

    /// The first `T` on this node, or null; the pointer is for use on the spot.
    template <class T>
    T* TryGet() const {
        for (const auto& component : components_) {
            if constexpr (std::is_final_v<T>) {
                const Component& candidate = *component;
                if (&typeid(candidate) == &typeid(T)) return static_cast<T*>(component.get());
            } else if (T* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    Ref<T> GetComponent() const {
        return TryGet<T>();
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        T* component = TryGet<T>();
        return component ? component : AddComponent<T>();
    }
    /// Searches this node and then its descendants, depth first, inactive ones included.
    template <class T>
    Ref<T> GetComponentInChildren() const {
        if (T* own = TryGet<T>()) return own;
        for (const auto& child : children_) {
            if (Ref<T> found = child->GetComponentInChildren<T>()) return found;
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren() const {
        std::vector<Ref<T>> found;
        Visit([&found](const Node& node) {
            for (const auto& component : node.components_) {
                if (T* match = dynamic_cast<T*>(component.get())) found.emplace_back(match);
            }
        });
        return found;
    }
    /// Searches this node and then its ancestors.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const Node* node = this; node; node = node->parent_) {
            if (T* found = node->TryGet<T>()) return found;
        }
        return {};
    }
    const std::vector<std::shared_ptr<Component>>& ComponentList() const { return components_; }
    /// Whether any of its components draws, so that the cameras need not look at the others.
    bool HasRenderers() const { return renderers_ > 0; }

    /// Calls `visit` for this node and all below it, parents first. It must not change the tree.
    template <class F>
    void Visit(const F& visit) const {
        visit(*this);
        for (const auto& child : children_) child->Visit(visit);
    }

    /// Only `Create` can make the key, so nodes are made there alone; public for `make_shared`.
    class Key {
        friend class Node;
        Key() = default;
    };
    Node(Key, std::string name);
    ~Node() override;

private:
    friend class Scene;

    struct Placement {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};

        Vec3 Apply(Vec3 point) const { return position + rotation * (scale * point); }
    };

    template <class T>
    static Component::Traits TraitsOf() {
        using Inherited = void (Component::*)();
        constexpr bool draws = requires { T::kDraws; };
        Component::Traits traits{.starts = !std::is_same_v<decltype(&T::Start), Inherited>,
                                 .updates = !std::is_same_v<decltype(&T::Update), Inherited>,
                                 .updatesLate = !std::is_same_v<decltype(&T::LateUpdate), Inherited>,
                                 .draws = draws};
        if constexpr (std::is_copy_constructible_v<T>) {
            traits.copy = [](const Component& original) -> std::shared_ptr<Component> {
                return std::make_shared<T>(static_cast<const T&>(original));
            };
        }
        return traits;
    }

    const Placement& World() const {
        if (worldStale_) RefreshWorld();
        return world_;
    }
    void RefreshWorld() const;
    void InvalidateWorld();

    std::vector<std::shared_ptr<Node>>& Siblings() const;
    std::shared_ptr<Node> Detach();
    Ref<Node> CopyTree(const Ref<Node>& parent, CloneMap& clones) const;
    void RefreshActive();
    bool SpreadActive();
    void Notify(void (Component::*hook)());
    void ForEachComponentBelow(void (Component::*step)());
    void MarkTreeDead();

    void Attach(std::shared_ptr<Component> component);
    static void Wake(Component& component);
    void Remove(Component& component);
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Placement local_;
    mutable Placement world_;
    mutable Mat4 matrix_{1};
    int instanceId_;
    int renderers_ = 0;
    int layer_ = 0;
    mutable bool worldStale_ = true;
    mutable bool matrixStale_ = true;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool doomed_ = false;
    bool ending_ = false;
};

}  // namespace wk
