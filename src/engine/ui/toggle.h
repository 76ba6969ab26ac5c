#pragma once

#include "engine/ui/selectable.h"

namespace wk {

class ToggleGroup;

/// A check box, or within a `ToggleGroup` one of several choices.
class Toggle : public Selectable, public ClickHandler, public SubmitHandler {
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool isOn) { Set(isOn, true); }
    void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }
    /// `group`, or else the nearest group above it; may be null.
    Ref<ToggleGroup> Group() const;

    void OnPointerClick(const PointerEvent& event) override;
    void OnSubmit() override;
    void Relink(const CloneMap& clones) override { clones.Apply(checkmark, group); }

    Signal<bool> onValueChanged;
    /// Active while it is on.
    Ref<Node> checkmark;
    Ref<ToggleGroup> group;

    void OnEnable() override;

private:
    void Set(bool isOn, bool notify);

    bool isOn_ = false;
};

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Widget {
public:
    /// Whether a click may turn off the one that is on.
    bool allowSwitchOff = false;

    void Relink(const CloneMap& clones) override { clones.Apply(current_); }

private:
    friend class Toggle;

    Ref<Toggle> current_;
};

}  // namespace wk
