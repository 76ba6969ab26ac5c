#pragma once

#include "engine/base/delegate.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"

namespace wk {

/// Turns presses and drags on its node into signals, and adds a long press and hold-to-repeat, in real seconds.
class UIEventListener : public Widget, public PressHandler, public HoverHandler, public DragHandler {
public:
    /// The node's listener, which is added if it has none.
    static Ref<UIEventListener> Get(const Ref<Node>& node);
    /// Ends the running press without any signal.
    void CancelPress() { isDown = false; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent&) override { CancelPress(); }
    /// A drag that nobody listens to is left to the list that the node stands in.
    bool WantsDrag(Vec2) const override { return !onBeginDrag.Empty() || !onDrag.Empty() || !onEndDrag.Empty(); }
    void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Fire(event); }
    void OnDrag(const PointerEvent& event) override { onDrag.Fire(event); }
    void OnEndDrag(const PointerEvent& event) override { onEndDrag.Fire(event); }
    void OnDisable() override { CancelPress(); }
    void Update() override;

    /// Signals in place of a `VoidDelegate` or `VectorDelegate`. The press's own carry the event, and so also serve as
    /// `onDownWithPos` and `onUpWithPos`; its click count stays in the event (no `downClickCount`).
    Signal<const PointerEvent&> onDown;
    Signal<const PointerEvent&> onUp;
    Signal<const PointerEvent&> onBeginDrag;
    Signal<const PointerEvent&> onDrag;
    Signal<const PointerEvent&> onEndDrag;
    /// Once, after `longPressInterval`.
    Signal<> onLongOncePress;
    /// After `pressRecognizeTime`, and then every `callBackInterval`.
    Signal<> onPress;

    float longPressInterval = 0.5f;
    float pressRecognizeTime = 0.4f;
    float callBackInterval = 0.3f;

private:
    bool isDown = false;
    /// Once the long press has fired, and while no press runs.
    bool isLongPressTrigger = true;
    /// The long press counts from it too, the `longPressStartTime`.
    double downStartTime = 0;
    /// When the hold-to-repeat next fires: zero until it runs, the `isInPress` and `pressDataTime` in one.
    double nextRepeat_ = 0;
};

}  // namespace wk
