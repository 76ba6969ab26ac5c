#pragma once

#include <array>
#include <limits>

#include "engine/base/math.h"
#include "engine/scene/node.h"

namespace wk {

enum class Axis { X, Y };

inline float& Along(Vec2& vector, Axis axis) { return axis == Axis::X ? vector.x : vector.y; }
inline float Along(const Vec2& vector, Axis axis) { return axis == Axis::X ? vector.x : vector.y; }

/// Room along the four edges of a rectangle.
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;

    /// At the edge where layout begins: the left or the top.
    float Start(Axis axis) const { return axis == Axis::X ? left : top; }
    float Sum(Axis axis) const { return axis == Axis::X ? left + right : top + bottom; }
    Rect Shrink(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
};

/// How automatic layout sizes one axis of a node.
struct SizeRule {
    /// `Fixed` keeps the size it has, `Fit` takes its content's, `Fill` the room that is left; `Auto` asks the parent.
    enum Mode { Fixed, Auto, Fit, Fill };

    Mode mode = Fixed;
    /// For `Fit` outside a container: never smaller than the parent, as the content of a scroll view should be.
    bool coversParent = false;
    float min = 0;
    float max = std::numeric_limits<float>::infinity();
};

/// What a node asks of automatic layout.
struct LayoutRules {
    SizeRule width;
    SizeRule height;
    /// Its share, against its siblings', of the room that is left.
    float grow = 1;
    Insets margin;
    Insets padding;
    /// Stands at its own anchors, and takes no room in its parent.
    bool floating = false;
    /// Only groups its children, which are laid out as if they were its parent's.
    bool transparent = false;

    SizeRule& Size(Axis axis) { return axis == Axis::X ? width : height; }
    const SizeRule& Size(Axis axis) const { return axis == Axis::X ? width : height; }
};

/// The rectangle of an interface node, placed against its parent's by anchors. The node's position is its pivot.
/// Sizes that automatic layout decides are brought up to date once a frame, or at once by `RebuildLayout`.
class RectTransform final : public Component {
public:
    /// The node's rectangle, which is added if it has none.
    static RectTransform& Of(Node& node);

    /// The rectangle in the node's own space.
    Rect GetRect() const { return {-pivot_ * size_, (1.0f - pivot_) * size_}; }
    Vec2 Size() const { return size_; }
    float Width() const { return size_.x; }
    float Height() const { return size_.y; }
    /// These keep the anchors. An axis that code resizes becomes `Fixed`.
    void SetSize(Vec2 size);
    void SetSize(Axis axis, float size);
    void SetWidth(float width) { SetSize(Axis::X, width); }
    void SetHeight(float height) { SetSize(Axis::Y, height); }
    /// The size beyond the span of the anchors.
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 sizeDelta);

    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Changing anchors or pivot keeps the anchored position and the size delta.
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 min) { SetAnchors(min, anchorMax_); }
    void SetAnchorMax(Vec2 max) { SetAnchors(anchorMin_, max); }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    /// The offsets of the lower left and upper right corners from their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);
    void SetOffsetMin(Vec2 min) { SetOffsets(min, OffsetMax()); }
    void SetOffsetMax(Vec2 max) { SetOffsets(OffsetMin(), max); }
    /// Covers the parent, now and when that is resized.
    void Stretch();

    /// Bottom left, top left, top right, bottom right. The interface's world space is the screen's.
    std::array<Vec3, 4> WorldCorners() const;
    Rect ScreenBounds() const;
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    const LayoutRules& Rules() const { return rules_; }
    void SetRules(const LayoutRules& rules);
    /// A height that layout does not go below; negative for none.
    void SetMinHeight(float height);
    /// Asks for a new layout of whatever depends on this node, before the next frame is drawn.
    void MarkLayoutDirty();
    /// Lays out this node, its children and whatever depends on it now, even while it is hidden.
    void RebuildLayout();

    /// The parent's rectangle, or null.
    RectTransform* Parent() const;

    void OnCreate() override { Resolve(AnchoredPosition()); }
    void OnEnable() override { MarkLayoutDirty(); }
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    friend class Layout;

    /// Takes size and position from the parent's rectangle again, and passes a change on to the children.
    void Resolve(Vec2 anchoredPosition);
    /// For a change that the parent's layout sees whatever this node's rules are.
    void MarkPlaceDirty();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 size_{100, 100};
    /// Where the anchored position counts from, in the parent's space.
    Vec2 origin_;
    /// The anchored position, exact for as long as the node stays where it was `placed_`.
    Vec2 anchored_;
    Vec2 placed_;
    /// The rectangle that the children were last placed against.
    Rect resolved_{Vec2(-50), Vec2(50)};
    LayoutRules rules_;

    /// What its content needs, for the layout pass of that stamp.
    float measured_ = 0;
    unsigned measuredStamp_ = 0;
    /// Itself while it waits for layout; a copy therefore never seems to.
    const RectTransform* queued_ = nullptr;
};

/// A component of an interface node.
class Widget : public Component {
public:
    RectTransform& GetRectTransform() const;

    /// What the node's content needs along an axis; for the height, at the node's present width.
    virtual float PreferredSize(Axis) const { return 0; }
};

}  // namespace wk
