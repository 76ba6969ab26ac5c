#pragma once

#include "engine/base/delegate.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"

namespace wk {

WK_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled);
/// `Tint` shades the control and all inside it by its state.
WK_ENUM(Transition, None, Tint);

/// The base of the controls: it follows the pointer and shows its state.
class Selectable : public Widget, public PressHandler, public HoverHandler {
public:
    /// Its own flag; `IsInteractable` also asks the canvas groups above.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    /// Active, enabled and interactable.
    bool IsUsable() const;

    SelectionState CurrentState() const;
    /// Shows a state until the real one next changes.
    void DoStateTransition(SelectionState state, bool instant);
    /// Adds its state to the tint of its subtree.
    void ApplyState(Tint& tint) const;
    /// The graphic of its own node, or null.
    Ref<Graphic> TargetGraphic() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    Transition transition = Transition::Tint;
    /// In unscaled seconds.
    float fadeDuration = 0.1f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow(bool pressed, bool hovered);
    float Brightness() const;

    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    float fadeFrom_ = 1;
    float fadeTo_ = 1;
    double fadeStart_ = 0;
};

/// A plain button, without sound or a least time between clicks.
class Button : public Selectable, public ClickHandler, public SubmitHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;

    Signal<> onClick;
};

/// Marks a button as a way out of what it stands in, a close, back or cancel button, which the back key presses.
class BackKeyTarget : public Component {};

}  // namespace wk
