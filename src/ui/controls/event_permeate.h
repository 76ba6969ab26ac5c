#pragma once

#include "engine/base/delegate.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"

// Components that hand a pointer event on to what lies beneath their node.
namespace wk {

/// Passes a click on to the things beneath, topmost first.
class PassMouseEvent : public Widget, public ClickHandler {
public:
    void OnPointerClick(const PointerEvent& event) override { PassEvent(event, PointerAction::Click); }
    void PassEvent(const PointerEvent& event, PointerAction action);

    /// How many of them get it; below 1, all do.
    int passCount = -1;

protected:
    /// Hears each node that is handed the event.
    virtual void OnPassed(const Node& /*handler*/) {}
};

/// Hears a click, and then passes it on to everything beneath.
class ClickEventPenetration : public PassMouseEvent {
public:
    void OnPointerClick(const PointerEvent& event) override;

    /// Runs before the click is passed on; set in place of a SetOnClick.
    Action onClick;

private:
    void OnPassed(const Node& handler) override;
};

/// Reports what reaches a mask, so that its owner can let it through to one target.
class EventPermeate : public Widget, public ClickHandler, public DragHandler {
public:
    /// The node's own, which is added, with the node as its target, if it has none.
    static Ref<EventPermeate> Get(const Ref<Node>& node);
    /// Runs the target's handler and then `onAfterClick`, if the target is under the pointer. Sliders get drags too.
    void PassEvent(const PointerEvent& event, PointerAction action);

    void OnPointerClick(const PointerEvent& event) override { OnClick(event); }
    void OnBeginDrag(const PointerEvent& event) override { OnBeginDragEvent(event.position); }
    void OnDrag(const PointerEvent& event) override { OnDragEvent(event.position); }
    void OnEndDrag(const PointerEvent& event) override { OnEndDragEvent(event.position); }

    /// Set directly, with no `SetClick`, `SetDrag`, `SetBeginDrag` or `SetEndDrag`; nothing would run an
    /// `onBeforeClick`.
    Ref<Node> target;
    Action onAfterClick;
    Delegate<const PointerEvent&> OnClick;
    Delegate<Vec2> OnBeginDragEvent;
    Delegate<Vec2> OnDragEvent;
    Delegate<Vec2> OnEndDragEvent;
};

}  // namespace wk
