#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/scene/node.h"

namespace wk {

WK_ENUM(Key, Escape, Enter, Backspace, Delete, Left, Right, Up, Down, Home, End, Space, Tab, W, A, S, D);

/// What a pointer handler is told. Positions are in screen units, from the bottom left.
struct PointerEvent {
    static constexpr int kLeftButton = 0;

    Vec2 position;
    /// Since the last event; for the wheel, in notches, up being positive.
    Vec2 delta;
    Vec2 pressPosition;
    int button = kLeftButton;
    int clickCount = 0;
    bool dragging = false;
    /// The topmost node under the pointer.
    Ref<Node> hit;
};

// A component takes events by deriving from these. An event goes to the node that was hit or else to its nearest
// ancestor with a handler of that kind. A node with a handler and no image catches the pointer in all its rectangle.

/// The base of all pointer handlers.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
};

/// Hears the button go down on it, and up again anywhere.
class PressHandler : public virtual PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
};

/// Hears a press and release on it, unless something else was dragged in between.
class ClickHandler : public virtual PointerHandler {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// Hears the pointer come over it and leave.
class HoverHandler : public virtual PointerHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
};

/// Hears a press that moves.
class DragHandler : public virtual PointerHandler {
public:
    /// False leaves a drag that has moved by `travel` to a handler further up, if there is one.
    virtual bool WantsDrag(Vec2 /*travel*/) const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

/// Hears the mouse wheel.
class WheelHandler : public virtual PointerHandler {
public:
    virtual void OnWheel(const PointerEvent& event) = 0;
};

/// Hears the Enter key while its node is selected.
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

/// Takes the keyboard while its node is selected.
class TypingHandler {
public:
    virtual ~TypingHandler() = default;
    virtual void OnTyped(const std::string& text) = 0;
    /// What the input method is still composing.
    virtual void OnComposing(const std::string& text) = 0;
    virtual void OnKey(Key key) = 0;
    virtual void OnDeselect() = 0;
};

WK_ENUM(PointerAction, Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag, Wheel);

/// The queue that the window and the test driver feed, and the state that it adds up to.
class Input {
public:
    static void PointerMove(Vec2 position);
    static void PointerDown(Vec2 position, int button = PointerEvent::kLeftButton);
    static void PointerUp(Vec2 position, int button = PointerEvent::kLeftButton);
    static void Wheel(Vec2 position, Vec2 notches);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    static void Type(std::string text);
    static void Compose(std::string text);

    /// Delivers the queued events in order. The frame does this first.
    static void Dispatch();

    static Vec2 PointerPosition();
    static bool IsPointerHeld(int button = PointerEvent::kLeftButton);
    /// These four speak of the present frame.
    static bool WasPointerPressed(int button = PointerEvent::kLeftButton);
    static bool WasPointerReleased(int button = PointerEvent::kLeftButton);
    static bool WasKeyPressed(Key key);
    static bool WasKeyReleased(Key key);
    static bool IsKeyHeld(Key key);
    /// The screen area that is being typed in, for the window to turn the input method on and place it.
    static std::optional<Rect> TypingArea();
};

/// Finds what is under the pointer and runs its handlers.
class EventSystem {
public:
    /// Every node that catches the pointer at a point of the screen, topmost first.
    static std::vector<Ref<Node>> RaycastAll(Vec2 screenPoint);
    static Ref<Node> Raycast(Vec2 screenPoint);

    /// The node itself, or its nearest ancestor, that handles the action; null if none does.
    static Ref<Node> FindHandler(Ref<Node> node, PointerAction action);
    /// Runs the handlers of that one node; false if it has none. A failing handler is logged.
    static bool Execute(const Ref<Node>& node, PointerAction action, const PointerEvent& event);

    /// The node that has the keyboard.
    static Ref<Node> Selected();
    static void Select(const Ref<Node>& node);
};

}  // namespace wk
