/*
 * Times a held pointer: pressing stamps the start, and the frame update compares the clock with it
 * to fire one long press and a series of repeats.
 */
#include "ui/controls/ui_event_listener.h"

#include "engine/base/time.h"
#include "engine/scene/node.h"

namespace wk {

// There is no overload for a component: a caller holding one passes its `GetNode()`.
Ref<UIEventListener> UIEventListener::Get(const Ref<Node>& node) { return node->GetOrAddComponent<UIEventListener>(); }

void UIEventListener::OnPointerDown(const PointerEvent& event) {
    isDown = true;
    isLongPressTrigger = false;
    downStartTime = Time::RealtimeSinceStartup();
    // The first repeat waits for `pressRecognizeTime`, the later ones for `callBackInterval`.
    nextRepeat_ = downStartTime + pressRecognizeTime;
    onDown.Fire(event);
}

void UIEventListener::OnPointerUp(const PointerEvent& event) {
    CancelPress();
    onUp.Fire(event);
}

void UIEventListener::Update() {
    const double now = Time::RealtimeSinceStartup();
    if (isDown && !isLongPressTrigger && now - downStartTime > longPressInterval) {
        isLongPressTrigger = true;
        onLongOncePress.Fire();
    }
    if (isDown && now >= nextRepeat_) {
        // Counted from now rather than from the missed due time, so a slow frame brings one call
        // and no burst.
        nextRepeat_ = now + callBackInterval;
        onPress.Fire();
    }
}

}  // namespace wk
