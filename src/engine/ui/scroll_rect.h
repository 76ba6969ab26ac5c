#pragma once

#include "engine/base/delegate.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"

namespace wk {

/// Shows part of a content rectangle, which is dragged, glides on and springs back from its ends.
/// A subclass that overrides a hook calls this one's too.
class ScrollRect : public Widget, public DragHandler, public WheelHandler {
public:
    /// From 0 at the left and the bottom to 1 at the right and the top.
    Vec2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    virtual void SetNormalizedPosition(float value, Axis axis);
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, Axis::X); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, Axis::Y); }

    void StopMovement() { velocity = Vec2(0); }
    bool IsDragging() const { return dragging_; }

    bool WantsDrag(Vec2 travel) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    void OnDisable() override;
    void LateUpdate() override;
    void Relink(const CloneMap& clones) override { clones.Apply(viewport, content); }

    /// Told the normalised position in each frame in which the content has moved.
    Signal<Vec2> onValueChanged;
    /// Told when a drag lets go, with `velocity` at that moment.
    Signal<const PointerEvent&> onEndDrag;
    /// The content is a child of the viewport.
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Whether the content can be pulled past its ends.
    bool elastic = true;
    /// In units a second.
    Vec2 velocity;

protected:
    /// Every step of a drag, a glide or the wheel goes through here.
    virtual void SetContentAnchoredPosition(Vec2 position);
    /// Moves the content without disturbing a drag.
    void ShiftContent(Vec2 shift);

private:
    /// The anchored positions between which the content covers the viewport.
    struct Range {
        float low = 0, high = 0;
    };

    bool Scrolls(Axis axis) const { return axis == Axis::X ? horizontal : vertical; }
    Range RangeOf(Axis axis) const;
    float Glide(Axis axis, float position, float seconds);

    bool dragging_ = false;
    Vec2 dragOrigin_;
    Vec2 contentOrigin_;
    Vec2 lastPosition_;
};

}  // namespace wk
