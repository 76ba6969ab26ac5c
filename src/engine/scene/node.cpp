#include "engine/scene/node.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"

namespace wk {
namespace {

int lastInstanceId = 0;
int liveNodes = 0;

/// Division by a scale in which a collapsed axis gives zero.
Vec3 Unscale(Vec3 value, Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = scale[axis] == 0 ? 0 : value[axis] / scale[axis];
    return value;
}

/// Whether a placement is set to what it already is, to the bit: a node set in place every frame stays fresh.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Takes an emptied slot out of a list of children. A shared pointer's bytes hold no address of their own, so those
/// behind the slot move down in one copy, where erasing moves them one by one through their assignments: a pool's
/// instance given back from among a crowd of siblings otherwise costs a step for each sibling behind it.
void CloseGap(std::vector<std::shared_ptr<Node>>& list, size_t place) {
    std::shared_ptr<Node>* const slots = list.data();
    const size_t last = list.size() - 1;
    std::memmove(static_cast<void*>(slots + place), slots + place + 1, (last - place) * sizeof(*slots));
    // The last slot's bytes now lie one before it too: it is made empty without releasing what they hold.
    new (slots + last) std::shared_ptr<Node>();
    list.pop_back();
}

}  // namespace

int Scene::NodeCount() { return liveNodes; }

Node::Node(Key, std::string name) : name_(std::move(name)), instanceId_(++lastInstanceId) { ++liveNodes; }

Node::~Node() {
    --liveNodes;
    for (const auto& child : children_) child->parent_ = nullptr;
}

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent) {
    // One allocation for the node and its count.
    const auto node = std::make_shared<Node>(Key(), std::move(name));
    if (parent.WasSet()) {
        node->parent_ = &*parent;
        node->layer_ = parent->layer_;
        node->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    node->Siblings().push_back(node);
    if (parent) parent->Notify(&Component::OnChildrenChanged);
    return node;
}

Ref<Node> Node::Clone(const Ref<Node>& parent) const {
    if (parent && parent->IsChildOf(this)) throw Error(fmt::format("\"{}\" cannot be cloned into itself", Path()));
    CloneMap clones;
    const Ref<Node> copy = CopyTree(parent, clones);
    copy->Visit([&clones](const Node& node) {
        for (const auto& component : node.components_) component->Relink(clones);
    });
    copy->Awaken();
    return copy;
}

Ref<Node> Node::CopyTree(const Ref<Node>& parent, CloneMap& clones) const {
    const Ref<Node> copy = Create(name_, parent);
    clones.copies_[this] = copy.Get();
    copy->local_ = local_;
    copy->layer_ = layer_;
    copy->SetActive(activeSelf_);
    for (const auto& component : components_) {
        if (!component->traits_.copy) continue;
        copy->Attach(component->traits_.copy(*component));
        clones.copies_[component.get()] = copy->components_.back().get();
    }
    for (const auto& child : children_) {
        if (!child->doomed_) child->CopyTree(copy, clones);
    }
    return copy;
}

void Node::Destroy() {
    if (!std::exchange(doomed_, true)) Scene::DestroyLater(this);
}

void Node::DestroyNow() {
    if (!IsAlive() || std::exchange(ending_, true)) return;
    doomed_ = true;
    ForEachComponentBelow(&Component::End);
    if (!IsAlive()) return;  // A hook destroyed an ancestor.
    const Ref<Node> parent = parent_;
    Engine::ReleaseAtEndOfFrame(Detach());
    MarkTreeDead();
    if (parent) parent->Notify(&Component::OnChildrenChanged);
}

void Node::MarkTreeDead() {
    // A hook may have added components since the tree was told of its end.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->End();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->MarkTreeDead();
    for (const auto& component : components_) component->MarkDead();
    activeInHierarchy_ = false;
    MarkDead();
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Node::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) == active) return;
    RefreshActive();
    if (parent_) parent_->Notify(&Component::OnChildrenChanged);
}

void Node::RefreshActive() {
    // All flags first, so that each hook sees the whole tree in its new state.
    if (SpreadActive()) ForEachComponentBelow(&Component::RefreshRunning);
}

bool Node::SpreadActive() {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (std::exchange(activeInHierarchy_, active) == active) return false;
    for (const auto& child : children_) child->SpreadActive();
    return true;
}

void Node::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (const auto& child : children_) child->SetLayerRecursively(layer);
}

std::vector<std::shared_ptr<Node>>& Node::Siblings() const { return parent_ ? parent_->children_ : Scene::RootList(); }

std::shared_ptr<Node> Node::Detach() {
    auto& siblings = Siblings();
    const auto place = static_cast<size_t>(SiblingIndex());
    std::shared_ptr<Node> self = std::move(siblings[place]);
    CloseGap(siblings, place);
    parent_ = nullptr;
    return self;
}

void Node::SetParent(const Ref<Node>& parent, bool keepWorld) {
    Node* const adopter = parent.WasSet() ? &*parent : nullptr;
    if (adopter == parent_) return;
    if (adopter && adopter->IsChildOf(this)) throw Error(fmt::format("\"{}\" cannot be its own ancestor", Path()));
    const Placement world = World();
    const Ref<Node> former = parent_;
    std::shared_ptr<Node> self = Detach();
    parent_ = adopter;
    Siblings().push_back(std::move(self));
    InvalidateWorld();
    if (keepWorld) {
        SetPosition(world.position);
        SetRotation(world.rotation);
        SetLocalScale(adopter ? Unscale(world.scale, adopter->LossyScale()) : world.scale);
    }
    Notify(&Component::OnParentChanged);
    RefreshActive();
    if (former) former->Notify(&Component::OnChildrenChanged);
    if (parent) parent->Notify(&Component::OnChildrenChanged);
}

bool Node::IsChildOf(const Ref<const Node>& ancestor) const {
    return this == ancestor.Get() || (parent_ && parent_->IsChildOf(ancestor));
}

Ref<Node> Node::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw Error(fmt::format("\"{}\" has no child {}", Path(), index));
    return children_[index];
}

int Node::SiblingIndex() const {
    // From both ends at once: pools add their instances at the back and take their newest or their oldest.
    const auto& siblings = Siblings();
    int front = 0, back = static_cast<int>(siblings.size()) - 1;
    for (; front < back; ++front, --back) {
        if (siblings[back].get() == this) return back;
        if (siblings[front].get() == this) return front;
    }
    return front == back && siblings[front].get() == this ? front : 0;
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    if (parent_) parent_->Notify(&Component::OnChildrenChanged);
}

Ref<Node> Node::Find(std::string_view path) {
    if (path.empty()) return this;
    const std::string_view name = path.substr(0, path.find('/'));
    const std::string_view rest = path.substr(std::min(name.size() + 1, path.size()));
    for (const auto& child : children_) {
        if (child->name_ != name) continue;
        if (Ref<Node> found = child->Find(rest)) return found;
    }
    // Unnamed nodes only serve the layout, so paths pass through them.
    for (const auto& child : children_) {
        if (Ref<Node> found = child->name_.empty() ? child->Find(path) : nullptr) return found;
    }
    return {};
}

Ref<Node> Node::Get(std::string_view path) {
    if (Ref<Node> found = Find(path)) return found;
    throw Error(fmt::format("\"{}\" has no child \"{}\"", Path(), path));
}

void Node::ThrowMissing(const std::type_info& type) const {
    throw Error(fmt::format("\"{}\" has no {}", Path(), TypeName(type)));
}

void Node::SetLocalPosition(Vec3 position) {
    if (!SameBits(std::exchange(local_.position, position), position)) InvalidateWorld();
}

void Node::SetLocalRotation(const Quat& rotation) {
    if (!SameBits(std::exchange(local_.rotation, rotation), rotation)) InvalidateWorld();
}

void Node::SetLocalScale(Vec3 scale) {
    if (!SameBits(std::exchange(local_.scale, scale), scale)) InvalidateWorld();
}

void Node::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Node::SetRotation(const Quat& rotation) {
    SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

void Node::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    const Placement& own = World();
    return Unscale(glm::conjugate(own.rotation) * (world - own.position), own.scale);
}

const Mat4& Node::LocalToWorld() const {
    const Placement& own = World();
    if (!std::exchange(matrixStale_, false)) return matrix_;
    matrix_ = glm::mat4_cast(own.rotation);
    for (int axis = 0; axis < 3; ++axis) matrix_[axis] *= own.scale[axis];
    matrix_[3] = Vec4(own.position, 1);
    return matrix_;
}

void Node::RefreshWorld() const {
    worldStale_ = false;
    matrixStale_ = true;
    if (!parent_) {
        world_ = local_;
        return;
    }
    const Placement& above = parent_->World();
    world_ = {above.Apply(local_.position), above.rotation * local_.rotation, above.scale * local_.scale};
}

void Node::InvalidateWorld() {
    // Below a stale node everything is stale already.
    if (std::exchange(worldStale_, true)) return;
    for (const auto& child : children_) child->InvalidateWorld();
}

void Node::Attach(std::shared_ptr<Component> component) {
    component->node_ = this;
    if (component->Draws()) ++renderers_;
    components_.push_back(std::move(component));
}

void Node::Wake(Component& component) {
    component.Create();
    component.RefreshRunning();
}

void Node::Awaken() {
    ForEachComponentBelow(&Component::Create);
    ForEachComponentBelow(&Component::RefreshRunning);
}

void Node::Remove(Component& component) {
    component.End();
    component.MarkDead();
    Engine::ReleaseAtEndOfFrame(Shared(&component));
    const auto removed = std::erase_if(components_, [&component](const auto& own) { return own.get() == &component; });
    if (component.Draws()) renderers_ -= static_cast<int>(removed);
}

void Node::Notify(void (Component::*hook)()) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.created_ && !component.ending_) Guarded([&] { (component.*hook)(); });
    }
}

void Node::ForEachComponentBelow(void (Component::*step)()) {
    // Hooks may change the tree, so the walk is over a snapshot. Nested walks stack theirs in the same buffer.
    static auto& snapshot = *new std::vector<Component*>;
    const size_t first = snapshot.size();
    Visit([](const Node& node) {
        for (const auto& component : node.components_) snapshot.push_back(component.get());
    });
    for (size_t i = first, end = snapshot.size(); i < end; ++i) (snapshot[i]->*step)();
    snapshot.resize(first);
}

}  // namespace wk
