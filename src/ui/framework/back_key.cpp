#include "ui/framework/back_key.h"

#include <algorithm>
#include <tuple>

#include "engine/ui/selectable.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// Windows that stand beside the others rather than over them: the title bar, toasts and the debug panel.
bool StandsAside(WindowSortingLayer layer) {
    using enum WindowSortingLayer;
    return layer == Bottom || layer == Title || layer == Tip || layer == Top;
}

Ref<UIWindowBase> TopWindow() {
    Ref<UIWindowBase> top;
    const auto place = [](const UIWindowBase& window) {
        return std::tuple(static_cast<int>(window.sortingLayer), window.nowSortOrder);
    };
    for (const Ref<UIWindowBase>& window : UIManager::OpenWindows()) {
        if (!window || window->IsDestroy() || !window->GetNode() || !window->GetNode()->ActiveInHierarchy()) continue;
        if (StandsAside(window->sortingLayer)) continue;
        if (!top || place(*window) >= place(*top)) top = window;
    }
    return top;
}

/// The last way out that is shown and can be pressed: a pop-up opened inside a window comes after the window's own.
Ref<Button> WayOut(const UIWindowBase& window) {
    Ref<Button> found;
    for (const Ref<BackKeyTarget>& target : window.GetNode()->GetComponentsInChildren<BackKeyTarget>()) {
        const Ref<Button> button = target->GetNode()->GetComponent<Button>();
        if (button && target->GetNode()->ActiveInHierarchy() && button->IsInteractable()) found = button;
    }
    return found;
}

}  // namespace

bool BackKey::Press() {
    if (const Ref<UIWindowBase> top = TopWindow()) {
        if (const Ref<Button> button = WayOut(*top)) {
            button->OnSubmit();
            return true;
        }
    }
    // The quit question would take the place of a message on screen, which is single: that message is answered first.
    return UIManager::IsOpen(WindowModel::CommonMsgPopView);
}

}  // namespace wk
