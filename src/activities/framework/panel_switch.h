#pragma once

namespace wk {

/// Shows the one panel of a window's map of page panels that is chosen, and hides the others.
template <class Panels, class Key>
void ShowOnlyPanel(const Panels& panels, const Key& chosen) {
    for (const auto& [key, panel] : panels) {
        if (key == chosen) {
            panel->ShowPanel();
        } else {
            panel->HidePanel();
        }
    }
}

}  // namespace wk
