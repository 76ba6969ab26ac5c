/*
 * Pointer events set two flags, from which `CurrentState` picks a state and `DoStateTransition`
 * starts a fade towards its brightness. The fade needs no update of its own: `ApplyState` works
 * out the brightness from the clock whenever it is called. `IsInteractable` also obeys the canvas
 * groups, but the state shown rests on the control's own flag.
 */
#include "engine/ui/selectable.h"

#include "engine/base/time.h"

namespace wk {
namespace {

constexpr float kHoverBrightness = 0.94f;
constexpr float kPressedBrightness = 0.75f;
constexpr float kDisabledBrightness = 0.7f;

float BrightnessOf(SelectionState state) {
    switch (state) {
        case SelectionState::Highlighted: return kHoverBrightness;
        case SelectionState::Pressed: return kPressedBrightness;
        case SelectionState::Disabled: return kDisabledBrightness;
        default: return 1;
    }
}

}  // namespace

void Selectable::SetInteractable(bool interactable) {
    if (std::exchange(interactable_, interactable) != interactable) DoStateTransition(CurrentState(), true);
}

bool Selectable::IsInteractable() const {
    // One enabled group that is not interactable, on this node or above, is enough to block the
    // control.
    for (Ref<Node> node = GetNode(); node; node = node->Parent()) {
        const CanvasGroup* group = node->TryGet<CanvasGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return interactable_;
}

bool Selectable::IsUsable() const { return IsActiveAndEnabled() && IsInteractable(); }

SelectionState Selectable::CurrentState() const {
    // The order matters: a control that is off shows that even while pressed, and a press outranks
    // hovering.
    if (!interactable_) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return EventSystem::Selected() == GetNode() ? SelectionState::Selected : SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Read before the fields below change, so an interrupted fade goes on from where it was:
    // halfway from 1 to 0.75, the next starts at 0.875.
    fadeFrom_ = instant ? BrightnessOf(state) : Brightness();
    fadeTo_ = BrightnessOf(state);
    fadeStart_ = Time::UnscaledNow();
}

float Selectable::Brightness() const {
    const auto elapsed = static_cast<float>(Time::UnscaledNow() - fadeStart_);
    // A duration of zero ends here, before the division.
    return elapsed >= fadeDuration ? fadeTo_ : Lerp(fadeFrom_, fadeTo_, elapsed / fadeDuration);
}

void Selectable::ApplyState(Tint& tint) const {
    if (transition == Transition::None) return;
    const float brightness = Brightness();
    tint.color = tint.color * Color{brightness, brightness, brightness, 1};
    tint.grey |= !interactable_;
}

Ref<Graphic> Selectable::TargetGraphic() const { return GetNode()->GetComponent<Graphic>(); }

void Selectable::OnPointerDown(const PointerEvent& event) {
    if (event.button == PointerEvent::kLeftButton) Follow(true, hovered_);
}

void Selectable::OnPointerUp(const PointerEvent& event) {
    if (event.button == PointerEvent::kLeftButton) Follow(false, hovered_);
}

void Selectable::OnPointerEnter(const PointerEvent&) { Follow(pressed_, true); }

// A held press outlasts the pointer's leaving, until the button is released.
void Selectable::OnPointerExit(const PointerEvent&) { Follow(pressed_, false); }

void Selectable::Follow(bool pressed, bool hovered) {
    pressed_ = pressed;
    hovered_ = hovered;
    DoStateTransition(CurrentState(), false);
}

void Selectable::OnEnable() {
    pressed_ = hovered_ = false;
    DoStateTransition(CurrentState(), true);
}

void Selectable::OnDisable() { pressed_ = hovered_ = false; }

void Button::OnPointerClick(const PointerEvent& event) {
    if (event.button == PointerEvent::kLeftButton) OnSubmit();
}

void Button::OnSubmit() {
    // Clicks and submits both pass this check, which includes the groups.
    if (IsUsable()) onClick.Fire();
}

}  // namespace wk
