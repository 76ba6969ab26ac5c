/*
 * Drags, the wheel and the glide each keep the content's anchored position within `RangeOf`. A
 * drag works out the position afresh from where it began, while `LateUpdate` measures the speed
 * this gives the content. After the drag, `LateUpdate` passes that `velocity` to `Glide`, which
 * slows it and takes back an overshoot. The range rests on the present rectangles, so
 * `SetNormalizedPosition` and the glide flush the layout first.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/base/time.h"
#include "engine/ui/layout.h"

namespace wk {
namespace {

/// The share of its speed that a glide keeps after a second.
constexpr float kGlideDecay = 0.1f;
constexpr float kLeastSpeed = 8;
/// Rates, per second, at which an overshoot is taken back and its speed lost.
constexpr float kSpringRate = 14;
constexpr float kBrakeRate = 30;
/// How quickly the speed of a drag is believed.
constexpr float kSpeedRate = 25;
constexpr float kRubber = 0.55f;
constexpr float kWheelStep = 160;
// A smaller overshoot is dropped at once, since exponential decay alone would only creep towards
// the end.
constexpr float kRestDistance = 0.5f;

/// How far the content follows a pull past its end: less and less, and never the whole viewport.
float Stretched(float pull, float viewSize) {
    // In a viewport of 400, a pull of 100 moves the content about 48, and one of 400 about 142.
    return viewSize > 0 ? std::copysign((1 - 1 / (std::abs(pull) * kRubber / viewSize + 1)) * viewSize, pull) : 0;
}

}  // namespace

ScrollRect::Range ScrollRect::RangeOf(Axis axis) const {
    const Rect view = viewport->GetRect(), inside = content->GetRect();
    // What anchoring adds to the local position; taking it off turns local distances into anchored
    // positions.
    const float origin = Along(Vec2(content->GetNode()->LocalPosition()) - content->AnchoredPosition(), axis);
    const float high = Along(view.min - inside.min, axis) - origin;
    const float low = Along(view.max - inside.max, axis) - origin;
    // A viewport of 100 over content of 300, both starting at 0, gives -200 to 0.
    if (low < high) return {low, high};
    // Content that fits stays at the left or the top.
    return axis == Axis::X ? Range{high, high} : Range{low, low};
}

Vec2 ScrollRect::NormalizedPosition() const {
    Vec2 normalized(0, 1);
    for (const Axis axis : {Axis::X, Axis::Y}) {
        const auto [low, high] = RangeOf(axis);
        if (low < high) Along(normalized, axis) = (high - Along(content->AnchoredPosition(), axis)) / (high - low);
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(float value, Axis axis) {
    Layout::Flush();
    const auto [low, high] = RangeOf(axis);
    Vec2 position = content->AnchoredPosition();
    // The inverse of `NormalizedPosition`: in a range of -200 to 0, 0.25 gives -50. Values outside
    // 0 to 1 pass, but NaN and infinity count as 0.
    Along(position, axis) = LerpUnclamped(high, low, std::isfinite(value) ? value : 0);
    Along(velocity, axis) = 0;
    content->SetAnchoredPosition(position);
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedPosition(position.x, Axis::X);
    SetNormalizedPosition(position.y, Axis::Y);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) { content->SetAnchoredPosition(position); }

void ScrollRect::ShiftContent(Vec2 shift) {
    // A drag counts from here, so its next step would otherwise undo the shift. Moving
    // `lastPosition_` too keeps the jump out of the measured speed.
    contentOrigin_ += shift;
    if (dragging_) lastPosition_ += shift;
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

bool ScrollRect::WantsDrag(Vec2 travel) const {
    return std::abs(travel.x) > std::abs(travel.y) ? horizontal : vertical;
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (event.button != PointerEvent::kLeftButton) return;
    dragging_ = true;
    // Where the pointer was before this event's movement, so that the drag's first step is not
    // lost.
    dragOrigin_ = viewport->ScreenToLocal(event.position - event.delta);
    contentOrigin_ = content->AnchoredPosition();
    StopMovement();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!dragging_ || event.button != PointerEvent::kLeftButton) return;
    const Vec2 wanted = contentOrigin_ + viewport->ScreenToLocal(event.position) - dragOrigin_;
    Vec2 position = content->AnchoredPosition();
    for (const Axis axis : {Axis::X, Axis::Y}) {
        if (!Scrolls(axis)) continue;
        const auto [low, high] = RangeOf(axis);
        const float inside = Clamp(Along(wanted, axis), low, high);
        const float pull = elastic ? Along(wanted, axis) - inside : 0;
        Along(position, axis) = inside + Stretched(pull, Along(viewport->Size(), axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
    if (event.button != PointerEvent::kLeftButton) return;
    // Cleared first, so that listeners find the drag over.
    dragging_ = false;
    onEndDrag.Fire(event);
}

void ScrollRect::OnWheel(const PointerEvent& event) {
    // Without vertical scrolling, turning the wheel up or down moves the content sideways.
    const Vec2 step = Vec2(vertical ? -event.delta.x : event.delta.y - event.delta.x, -event.delta.y) * kWheelStep;
    Vec2 position = content->AnchoredPosition();
    for (const Axis axis : {Axis::X, Axis::Y}) {
        const auto [low, high] = RangeOf(axis);
        if (Scrolls(axis)) Along(position, axis) = Clamp(Along(position + step, axis), low, high);
    }
    StopMovement();
    SetContentAnchoredPosition(position);
}

float ScrollRect::Glide(Axis axis, float position, float seconds) {
    const auto [low, high] = RangeOf(axis);
    float& speed = Along(velocity, axis);
    const bool outside = position < low || position > high;
    // Scaled by the elapsed time: a speed of 1000 falls to 100 in a second, but past an end to
    // about 50 in a tenth of one.
    speed *= outside ? std::exp(-kBrakeRate * seconds) : std::pow(kGlideDecay, seconds);
    if (!inertia || std::abs(speed) < kLeastSpeed) speed = 0;
    position += speed * seconds;

    const float inside = Clamp(position, low, high);
    const float overshoot = (position - inside) * std::exp(-kSpringRate * seconds);
    return elastic && std::abs(overshoot) > kRestDistance ? inside + overshoot : inside;
}

void ScrollRect::LateUpdate() {
    if (!content || !viewport) return;
    const float seconds = Time::UnscaledDeltaTime();
    Vec2 position = content->AnchoredPosition();
    if (dragging_ && seconds > 0) {
        // Blending evens out jerky input: at 60 frames a second, a first step of 10 units, or 600
        // a second, gives a velocity of 250.
        velocity = Lerp(velocity, (position - lastPosition_) / seconds, seconds * kSpeedRate);
    } else if (!dragging_) {
        Layout::Flush();
        for (const Axis axis : {Axis::X, Axis::Y}) {
            if (Scrolls(axis)) Along(position, axis) = Glide(axis, Along(position, axis), seconds);
        }
        if (position != content->AnchoredPosition()) SetContentAnchoredPosition(position);
    }
    // Compared with the last frame, so a move by `SetNormalizedPosition` is reported too.
    if (std::exchange(lastPosition_, position) != position) onValueChanged.Fire(NormalizedPosition());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

}  // namespace wk
