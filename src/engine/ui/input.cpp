/*
 * Turns queued pointer, key and text events into calls on the handlers of scene nodes. The
 * reporting functions of Input only append closures through Post; Dispatch, hooked to the frame's
 * input phase, clears the per-frame flags and runs the closures in order. Pointer events go
 * through MoveTo, which raycasts, updates hovering and feeds held presses to Drag, while Push and
 * Release open and close a press. Handlers are called through Send, which serves one node at a
 * time. The state is shared by the whole file: the switches, a Press for each button, the hovered
 * chain and the selected node, which gets the typing.
 */
#include "engine/ui/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <functional>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace wk {
namespace {

constexpr int kButtonCount = 3;
// Measured in a straight line from where the button went down, so two moves of 10 the same way
// start a drag at the second, with 20.
constexpr float kDragThreshold = 18;
constexpr double kDoubleClickSeconds = 0.3;

/// Which of some keys or buttons are held, and which changed in this frame.
struct Switches {
    void Set(std::size_t index, bool down) {
        // Only a change is recorded, so a repeated key-down adds nothing. Going down and up within
        // one frame sets both flags and leaves `held` false, so a quick tap can still be noticed.
        if (held[index] != down) (down ? pressed : released).set(index);
        held[index] = down;
    }
    void BeginFrame() { pressed = released = {}; }

    std::bitset<64> held, pressed, released;
};

/// A pointer button between going down and coming up.
struct Press {
    PointerEvent event;
    Ref<Node> origin;
    // Who is still owed an OnPointerUp; emptied when a drag takes the press away.
    Ref<Node> pressed;
    Ref<Node> clickable;
    Ref<Node> dragged;
    // Outlives `clickable`, which a drag may clear, so that the next press can be compared with
    // it.
    Ref<Node> lastClickable;
    double lastTime = 0;
};

Switches keys;
Switches buttons;
Vec2 pointer;
std::array<Press, kButtonCount> presses;
/// The node under the pointer and all its ancestors.
std::vector<Ref<Node>> hovered;
Ref<Node> selected;

// Holds closures, not results: the hit and the selected node are looked up at delivery, when
// earlier events have had their effect.
std::vector<std::function<void()>> queue;

void Post(std::function<void()> event) {
    // The static initialiser runs once, so Dispatch joins the input phase with the first event and
    // is not added again.
    [[maybe_unused]] static const bool hooked = (Engine::On(FramePhase::Input).Add(&Input::Dispatch), true);
    queue.push_back(std::move(event));
}

bool IsButton(int button) { return button >= 0 && button < kButtonCount; }

// Disabled components are left out, so Nearest climbs past a node whose handlers are switched off.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(const Ref<Node>& node) {
    std::vector<Ref<Component>> handlers;
    if (!node) return handlers;
    for (const auto& component : node->ComponentList()) {
        if (component->Enabled() && dynamic_cast<Handler*>(&*component)) handlers.emplace_back(&*component);
    }
    return handlers;
}

/// Calls each handler of that kind on the node; one may remove the others.
template <class Handler, class... Parameters, class... Arguments>
bool Send(Ref<Node> node, void (Handler::*method)(Parameters...), const Arguments&... arguments) {
    // An inactive node hears nothing, even if it was chosen while it was still active.
    if (!node || !node->ActiveInHierarchy()) return false;
    const std::vector<Ref<Component>> handlers = HandlersOn<Handler>(node);
    for (const Ref<Component>& component : handlers) {
        if (component) Guarded([&] { (dynamic_cast<Handler&>(*component).*method)(arguments...); });
    }
    // True means that there were handlers to call, not that they succeeded.
    return !handlers.empty();
}

template <class Handler>
Ref<Node> Nearest(Ref<Node> node) {
    while (node && HandlersOn<Handler>(node).empty()) node = node->Parent();
    return node;
}

// Climbs from the origin to the first node where a handler wants this travel. If they all decline,
// the nearest gets the drag anyway; null means that there is no drag handler at all.
Ref<Node> ChooseDragHandler(const Ref<Node>& origin, Vec2 travel) {
    const Ref<Node> nearest = Nearest<DragHandler>(origin);
    for (Ref<Node> node = nearest; node; node = Nearest<DragHandler>(node->Parent())) {
        for (const Ref<Component>& component : HandlersOn<DragHandler>(node)) {
            if (dynamic_cast<DragHandler&>(*component).WantsDrag(travel)) return node;
        }
    }
    return nearest;
}

void Hover(const PointerEvent& event) {
    std::vector<Ref<Node>> chain;
    for (Ref<Node> node = event.hit; node; node = node->Parent()) chain.push_back(node);
    // From here `hovered` is the new chain and `chain` the old one. A node in both hears nothing,
    // so moving between two children of a button sends the button neither exit nor enter.
    std::swap(chain, hovered);
    for (const Ref<Node>& node : chain) {
        if (std::ranges::count(hovered, node) == 0) Send(node, &HoverHandler::OnPointerExit, event);
    }
    for (const Ref<Node>& node : hovered) {
        if (std::ranges::count(chain, node) == 0) Send(node, &HoverHandler::OnPointerEnter, event);
    }
}

void Drag(Press& press) {
    PointerEvent& event = press.event;
    if (!event.dragging) {
        const Vec2 travel = event.position - event.pressPosition;
        if (glm::length(travel) < kDragThreshold) return;
        press.dragged = ChooseDragHandler(press.origin, travel);
        // With no taker `dragging` stays false, and the next move asks again.
        if (!press.dragged) return;
        event.dragging = true;
        // The drag takes the press away from a button that it began on.
        if (press.clickable != press.dragged) press.clickable = nullptr;
        // Emptying `pressed` keeps Release from sending a second OnPointerUp.
        if (press.pressed != press.dragged) Send(std::exchange(press.pressed, {}), &PressHandler::OnPointerUp, event);
        Send(press.dragged, &DragHandler::OnBeginDrag, event);
    }
    Send(press.dragged, &DragHandler::OnDrag, event);
}

// The delta is taken from the old `pointer`, so the event is built before the position is stored.
PointerEvent MoveTo(Vec2 position) {
    const PointerEvent event{.position = position, .delta = position - pointer, .hit = EventSystem::Raycast(position)};
    pointer = position;
    Hover(event);
    for (int button = 0; button < kButtonCount; ++button) {
        if (!buttons.held[button]) continue;
        Press& press = presses[button];
        press.event.position = position;
        press.event.delta = event.delta;
        press.event.hit = event.hit;
        // A move of no length still refreshes the hit, but neither starts nor continues a drag.
        if (event.delta != Vec2(0)) Drag(press);
    }
    return event;
}

void Release(Vec2 position, int button) {
    if (!buttons.held[button]) return;
    // The move comes while the button still counts as held, so that the last stretch reaches the
    // drag handler before OnEndDrag.
    MoveTo(position);
    buttons.Set(button, false);
    const Press press = presses[button];
    // Decided before OnPointerUp, whose handler may change the tree. The release must resolve to
    // the same clickable node as the press, and a drag by another node has already emptied
    // `clickable`.
    const bool clicked = press.clickable && press.clickable == Nearest<ClickHandler>(press.event.hit);
    Send(press.pressed, &PressHandler::OnPointerUp, press.event);
    if (clicked) Send(press.clickable, &ClickHandler::OnPointerClick, press.event);
    Send(press.dragged, &DragHandler::OnEndDrag, press.event);
}

void Push(Vec2 position, int button) {
    // A second down without an up in between first ends the earlier press where the pointer last
    // was.
    Release(pointer, button);
    // This precedes marking the button as held, or the move would be applied to the previous
    // press, which is still stored.
    const Ref<Node> hit = MoveTo(position).hit;
    buttons.Set(button, true);

    Press& press = presses[button];
    const Ref<Node> clickable = Nearest<ClickHandler>(hit);
    const double now = Time::RealtimeSinceStartup();
    // Three presses on one node, each within 0.3 seconds of the one before, count 1, 2, 3; a
    // slower one or another node starts again at 1. This must be read before `press` is
    // overwritten.
    const bool again = clickable == press.lastClickable && now - press.lastTime < kDoubleClickSeconds;
    const int clickCount = again ? press.event.clickCount + 1 : 1;
    press = {.event = {.position = position,
                       .pressPosition = position,
                       .button = button,
                       .clickCount = clickCount,
                       .hit = hit},
             .origin = hit,
             .pressed = Nearest<PressHandler>(hit),
             .clickable = clickable,
             .lastClickable = clickable,
             .lastTime = now};
    // A typing handler wins even over a nearer submit handler. With neither, null is selected, and
    // the old field is deselected before OnPointerDown goes out.
    const Ref<Node> field = Nearest<TypingHandler>(hit);
    EventSystem::Select(field ? field : Nearest<SubmitHandler>(hit));
    Send(press.pressed, &PressHandler::OnPointerDown, press.event);
}

/// A control that something has opened over no longer hears the Enter key.
bool IsUncovered(const Ref<Node>& node) {
    const RectTransform* rect = node ? node->TryGet<RectTransform>() : nullptr;
    // Asks what a pointer at the control's centre would reach. A label inside the control still
    // leads up to it, while a panel on top leads elsewhere.
    return rect && Nearest<SubmitHandler>(EventSystem::Raycast(rect->ScreenBounds().Center())) == node;
}

void PressKey(Key key) {
    // A key that a typing handler takes is not entered in `keys`, so IsKeyHeld and WasKeyPressed
    // do not report it.
    if (Send(selected, &TypingHandler::OnKey, key)) return;
    const bool repeated = Input::IsKeyHeld(key);
    keys.Set(static_cast<std::size_t>(key), true);
    if (key == Key::Enter && !repeated && IsUncovered(selected)) Send(selected, &SubmitHandler::OnSubmit);
}

}  // namespace

void Input::PointerMove(Vec2 position) {
    Post([=] { MoveTo(position); });
}

void Input::PointerDown(Vec2 position, int button) {
    if (IsButton(button)) Post([=] { Push(position, button); });
}

void Input::PointerUp(Vec2 position, int button) {
    if (IsButton(button)) Post([=] { Release(position, button); });
}

void Input::Wheel(Vec2 position, Vec2 notches) {
    Post([=] {
        PointerEvent event = MoveTo(position);
        event.delta = notches;
        // The wheel turns what a drag up or down would move.
        const Ref<Node> dragged = ChooseDragHandler(event.hit, {0, 1});
        // The search starts at the node that would take the vertical drag, so wheel handlers below
        // that node are passed over.
        Send(Nearest<WheelHandler>(dragged ? dragged : event.hit), &WheelHandler::OnWheel, event);
    });
}

void Input::KeyDown(Key key) {
    Post([=] { PressKey(key); });
}

void Input::KeyUp(Key key) {
    Post([=] { keys.Set(static_cast<std::size_t>(key), false); });
}

void Input::Type(std::string text) {
    Post([text = std::move(text)] { Send(selected, &TypingHandler::OnTyped, text); });
}

void Input::Compose(std::string text) {
    Post([text = std::move(text)] { Send(selected, &TypingHandler::OnComposing, text); });
}

void Input::Dispatch() {
    keys.BeginFrame();
    buttons.BeginFrame();
    // The queue is emptied before delivery, so events that a handler posts wait for the next call
    // instead of growing the list being walked.
    for (const auto& deliver : std::exchange(queue, {})) deliver();
}

Vec2 Input::PointerPosition() { return pointer; }
bool Input::IsPointerHeld(int button) { return IsButton(button) && buttons.held[button]; }
bool Input::WasPointerPressed(int button) { return IsButton(button) && buttons.pressed[button]; }
bool Input::WasPointerReleased(int button) { return IsButton(button) && buttons.released[button]; }
bool Input::WasKeyPressed(Key key) { return keys.pressed[static_cast<std::size_t>(key)]; }
bool Input::WasKeyReleased(Key key) { return keys.released[static_cast<std::size_t>(key)]; }
bool Input::IsKeyHeld(Key key) { return keys.held[static_cast<std::size_t>(key)]; }

std::optional<Rect> Input::TypingArea() {
    // Nothing selected also gives an empty list, so the dereference below is reached only with a
    // node.
    if (HandlersOn<TypingHandler>(selected).empty()) return std::nullopt;
    return RectTransform::Of(*selected).ScreenBounds();
}

std::vector<Ref<Node>> EventSystem::RaycastAll(Vec2 screenPoint) {
    // Pending layout is applied first, so that the hit test sees the rectangles as they will be
    // drawn.
    Layout::Flush();
    std::vector<Ref<Node>> hits = CanvasNodesAt(screenPoint);
    std::ranges::reverse(hits);
    return hits;
}

Ref<Node> EventSystem::Raycast(Vec2 screenPoint) {
    const std::vector<Ref<Node>> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

Ref<Node> EventSystem::FindHandler(Ref<Node> node, PointerAction action) {
    switch (action) {
        case PointerAction::Down:
        case PointerAction::Up: return Nearest<PressHandler>(node);
        case PointerAction::Click: return Nearest<ClickHandler>(node);
        case PointerAction::Enter:
        case PointerAction::Exit: return Nearest<HoverHandler>(node);
        case PointerAction::Wheel: return Nearest<WheelHandler>(node);
        // The three drag actions. WantsDrag is not asked here, since there is no travel to judge
        // by.
        default: return Nearest<DragHandler>(node);
    }
}

// Addresses exactly this node without climbing, so a caller that wants an ancestor goes through
// FindHandler first.
bool EventSystem::Execute(const Ref<Node>& node, PointerAction action, const PointerEvent& event) {
    switch (action) {
        case PointerAction::Down: return Send(node, &PressHandler::OnPointerDown, event);
        case PointerAction::Up: return Send(node, &PressHandler::OnPointerUp, event);
        case PointerAction::Click: return Send(node, &ClickHandler::OnPointerClick, event);
        case PointerAction::Enter: return Send(node, &HoverHandler::OnPointerEnter, event);
        case PointerAction::Exit: return Send(node, &HoverHandler::OnPointerExit, event);
        case PointerAction::BeginDrag: return Send(node, &DragHandler::OnBeginDrag, event);
        case PointerAction::Drag: return Send(node, &DragHandler::OnDrag, event);
        case PointerAction::EndDrag: return Send(node, &DragHandler::OnEndDrag, event);
        case PointerAction::Wheel: return Send(node, &WheelHandler::OnWheel, event);
    }
    return false;
}

Ref<Node> EventSystem::Selected() { return selected; }

void EventSystem::Select(const Ref<Node>& node) {
    // `selected` already holds the new node when the old one hears OnDeselect, so a handler that
    // asks for the selection sees the new state. The new node is not told.
    if (node != selected) Send(std::exchange(selected, node), &TypingHandler::OnDeselect);
}

}  // namespace wk
