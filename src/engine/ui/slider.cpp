/*
 * A press or a drag turns the pointer's place along the track into a value, which positions the
 * fill's right edge and the handle through their anchors.
 */
#include "engine/ui/slider.h"

namespace wk {

void Slider::SetValue(float value) {
    const float old = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping, so pushing on past an end fires nothing.
    if (value_ != old) onValueChanged.Fire(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    // Rounded first, so the result can be a fractional end: in 0 to 2.5, 2.7 gives 2.5.
    value_ = Clamp(wholeNumbers ? std::nearbyint(value) : value, min_, max_);
    const float share = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
    if (fillRect) fillRect->SetAnchorMax({share, fillRect->AnchorMax().y});
    if (handle) handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    SetValue(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    SetValueWithoutNotify(value_);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    const RectTransform& track = handle && handle->Parent() ? *handle->Parent() : GetRectTransform();
    if (event.button != PointerEvent::kLeftButton || !IsUsable() || track.Width() <= 0) return;
    // A point 50 along a track of 200 gives a quarter of the range.
    SetValue(Lerp(min_, max_, (track.ScreenToLocal(event.position).x - track.GetRect().min.x) / track.Width()));
}

}  // namespace wk
