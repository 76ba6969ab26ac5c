#include "ui/controls/ui_event_listener.h"

#include "engine/base/time.h"
#include "engine/scene/node.h"

namespace wk {

Ref<UIEventListener> UIEventListener::Get(const Ref<Node>& node) { return node->GetOrAddComponent<UIEventListener>(); }

void UIEventListener::OnPointerDown(const PointerEvent& event) {
    isDown_ = true;
    longPressDue_ = true;
    downTime_ = Time::RealtimeSinceStartup();
    nextRepeat_ = downTime_ + pressRecognizeTime;
    onDown.Fire(event);
}

void UIEventListener::OnPointerUp(const PointerEvent& event) {
    CancelPress();
    onUp.Fire(event);
}

void UIEventListener::Update() {
    const double now = Time::RealtimeSinceStartup();
    if (isDown_ && longPressDue_ && now - downTime_ > longPressInterval) {
        longPressDue_ = false;
        onLongOncePress.Fire();
    }
    if (isDown_ && now >= nextRepeat_) {
        nextRepeat_ = now + callBackInterval;
        onPress.Fire();
    }
}

}  // namespace wk
