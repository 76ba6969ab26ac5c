#pragma once

#include "engine/ui/selectable.h"

namespace wk {

/// A number chosen by dragging a handle from left to right.
class Slider : public Selectable, public DragHandler {
public:
    float Value() const { return value_; }
    /// Clamped to the range, and rounded if `wholeNumbers`.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEnable() override;
    void Relink(const CloneMap& clones) override { clones.Apply(fillRect, handle); }

    Signal<float> onValueChanged;
    bool wholeNumbers = false;
    /// Both move within their parents.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handle;

private:
    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
};

}  // namespace wk
