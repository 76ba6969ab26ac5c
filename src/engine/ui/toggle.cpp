/*
 * Changes of state go through `Set`, which also shows the checkmark and, when turning on, takes
 * the group's place from the former toggle.
 */
#include "engine/ui/toggle.h"

namespace wk {

Ref<ToggleGroup> Toggle::Group() const { return group ? group : GetNode()->GetComponentInParent<ToggleGroup>(); }

void Toggle::Set(bool isOn, bool notify) {
    const bool changed = std::exchange(isOn_, isOn) != isOn;
    if (checkmark) checkmark->SetActive(isOn);
    if (const Ref<ToggleGroup> rivals = isOn ? Group() : nullptr) {
        // Replaced before the former one is turned off, whose listeners run before this one's and
        // already find this one on.
        const Ref<Toggle> former = std::exchange(rivals->current_, this);
        if (former && former.Get() != this) former->Set(false, notify);
    }
    if (changed && notify) onValueChanged.Fire(isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Without a signal, this makes a toggle that is on the current one of its group.
    Set(isOn_, false);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (event.button == PointerEvent::kLeftButton) OnSubmit();
}

void Toggle::OnSubmit() {
    const Ref<ToggleGroup> rivals = Group();
    if (IsUsable() && !(isOn_ && rivals && !rivals->allowSwitchOff)) SetIsOn(!isOn_);
}

}  // namespace wk
