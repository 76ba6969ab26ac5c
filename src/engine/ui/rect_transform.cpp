/*
 * Keeps a node's rectangle in step with its parent's. Changes of anchors, pivot or size go through
 * `Resolve`, which works out size and origin, moves the node and carries a changed rectangle down
 * to the children. `placed_` remembers where the node was last put, so a move made directly on the
 * node can be told apart. A changed size also queues work in `Layout`.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/ui/layout.h"

namespace wk {

RectTransform& RectTransform::Of(Node& node) {
    if (RectTransform* existing = node.TryGet<RectTransform>()) return *existing;
    return *node.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Parent() const {
    Node* parent = GetNode()->Parent().Get();
    return parent ? parent->TryGet<RectTransform>() : nullptr;
}

// Size is the parent's size times the anchor span, plus the delta: in a parent 200 wide, anchors 0
// to 1 and a delta of -20 give 180. Without a parent rectangle the delta alone counts.
void RectTransform::Resolve(Vec2 anchoredPosition) {
    const RectTransform* parent = Parent();
    const Rect frame = parent ? parent->GetRect() : Rect{Vec2(0), Vec2(0)};
    const Vec2 span = anchorMax_ - anchorMin_;
    const Vec2 oldSize = size_;
    size_ = frame.Size() * span + sizeDelta_;
    origin_ = frame.min + frame.Size() * (anchorMin_ + span * pivot_);
    SetAnchoredPosition(anchoredPosition);

    // Children depend only on the rectangle in this node's own space, so a mere move ends here.
    if (GetRect() == resolved_) return;
    resolved_ = GetRect();
    for (const auto& child : GetNode()->ChildList()) {
        if (RectTransform* rect = child->TryGet<RectTransform>()) rect->Resolve(rect->AnchoredPosition());
    }
    if (size_ != oldSize) MarkPlaceDirty();
}

// At `placed_` the stored value is returned, since subtracting `origin_` again could add a
// rounding error with each `Resolve`.
Vec2 RectTransform::AnchoredPosition() const {
    const Vec2 position = Vec2(GetNode()->LocalPosition());
    return position == placed_ ? anchored_ : position - origin_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchored_ = position;
    placed_ = origin_ + position;
    const Vec3 old = GetNode()->LocalPosition();
    if (Vec2(old) != placed_) GetNode()->SetLocalPosition({placed_.x, placed_.y, old.z});
}

void RectTransform::SetSize(Vec2 size) {
    SetSize(Axis::X, size.x);
    SetSize(Axis::Y, size.y);
}

void RectTransform::SetSize(Axis axis, float size) {
    const RectTransform* parent = Parent();
    const float span = parent ? Along(parent->size_, axis) * Along(anchorMax_ - anchorMin_, axis) : 0;
    rules_.Size(axis).mode = SizeRule::Fixed;
    // With anchors 0 to 1 in a parent 300 wide, a size of 120 becomes a delta of -180, and the
    // node still follows later changes of the parent.
    Along(sizeDelta_, axis) = size - span;
    Resolve(AnchoredPosition());
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    // Compared before the assignment, so an axis whose delta stays the same keeps its mode.
    if (sizeDelta.x != sizeDelta_.x) rules_.width.mode = SizeRule::Fixed;
    if (sizeDelta.y != sizeDelta_.y) rules_.height.mode = SizeRule::Fixed;
    sizeDelta_ = sizeDelta;
    Resolve(AnchoredPosition());
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Resolve(AnchoredPosition());
}

void RectTransform::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    Resolve(AnchoredPosition());
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }

Vec2 RectTransform::OffsetMax() const { return OffsetMin() + sizeDelta_; }

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    // Goes first, as the position needs the new `sizeDelta_`: offsets 10 and -10 with pivot 0.5
    // give delta -20 and position 0.
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets(Vec2(0), Vec2(0));
    // Comes last, because a changed delta has just made its axis `Fixed`.
    rules_.width.mode = rules_.height.mode = SizeRule::Auto;
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Rect rect = GetRect();
    const auto corner = [&](float x, float y) {
        return GetNode()->TransformPoint(Vec3(rect.min + size_ * Vec2(x, y), 0));
    };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

Rect RectTransform::ScreenBounds() const {
    const auto [a, b, c, d] = WorldCorners();
    // All four corners count, so a rotated node gets the upright box around it.
    const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
    const auto [bottom, top] = std::minmax({a.y, b.y, c.y, d.y});
    return {{left, bottom}, {right, top}};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    return Vec2(GetNode()->InverseTransformPoint({screenPoint.x, screenPoint.y, GetNode()->Position().z}));
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    return GetRect().Contains(ScreenToLocal(screenPoint));
}

void RectTransform::SetRules(const LayoutRules& rules) {
    // Marked under the old rules and again under the new: a floating node skips its parent, which
    // must still hear when `floating` switches either way.
    MarkPlaceDirty();
    rules_ = rules;
    MarkPlaceDirty();
}

void RectTransform::SetMinHeight(float height) {
    rules_.height.min = std::max(height, 0.0f);
    MarkPlaceDirty();
}

void RectTransform::MarkLayoutDirty() { Layout::Enqueue(*this); }

void RectTransform::MarkPlaceDirty() {
    // Sizes that change during a rebuild arrive here through `Resolve`, and must not queue another
    // one.
    if (Layout::IsRebuilding()) return;
    RectTransform* parent = Parent();
    if (parent && !rules_.floating && parent->GetNode()->ActiveInHierarchy()) Layout::EnqueueForChild(*parent);
    MarkLayoutDirty();
}

void RectTransform::RebuildLayout() {
    Layout::Flush();
    if (GetNode()->ActiveInHierarchy()) return;
    // Hidden nodes are never queued, and the layout of a parent passes over a hidden child.
    Layout::Rebuild(Layout::RootOf(*this));
    Layout::Rebuild(*this);
}

void RectTransform::OnParentChanged() {
    // A position that was set on the node, as keeping the world placement does, counts for more than the anchors.
    const Vec2 position(GetNode()->LocalPosition());
    const bool moved = position != placed_;
    // Takes the stored value because `AnchoredPosition()` would subtract the old parent's origin
    // from a moved node's new position.
    Resolve(anchored_);
    if (moved) SetAnchoredPosition(position - origin_);
    MarkLayoutDirty();
}

void RectTransform::OnChildrenChanged() { Layout::EnqueueForChild(*this); }

RectTransform& Widget::GetRectTransform() const { return RectTransform::Of(*GetNode()); }

}  // namespace wk
