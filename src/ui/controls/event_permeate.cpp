#include "ui/controls/event_permeate.h"

#include "engine/base/engine_log.h"
#include "engine/scene/node.h"
#include "engine/ui/slider.h"

namespace wk {

void PassMouseEvent::PassEvent(const PointerEvent& event, PointerAction action) {
    const std::vector<Ref<Node>> hits = EventSystem::RaycastAll(event.position);
    // Only what lies below this node is visited, so two of these never pass an event back and forth. Beside this
    // node, `served` holds the handlers passed to so far, as many as `passLayer` counts.
    std::vector<Ref<Node>> served{GetNode()};
    auto hit = std::ranges::find_if(hits, [this](const Ref<Node>& node) { return node->IsChildOf(GetNode()); });
    for (; hit != hits.end() && (passCount < 1 || std::ssize(served) <= passCount); ++hit) {
        // A hit counts as the handler it lands in: a button is often hit through its label or icon, which take no
        // event themselves, and a button hit through two of its parts is passed to once.
        const Ref<Node> handler = *hit ? EventSystem::FindHandler(*hit, action) : nullptr;
        if (!handler || std::ranges::count(served, handler) > 0) continue;
        served.push_back(handler);
        OnPassed(*handler);
        EventSystem::Execute(handler, action, event);
    }
}

void ClickEventPenetration::OnPointerClick(const PointerEvent& event) {
    onClick();
    PassMouseEvent::OnPointerClick(event);
}

void ClickEventPenetration::OnPassed(const Node& handler) { EngineLog::Info(handler.Name()); }

Ref<EventPermeate> EventPermeate::Get(const Ref<Node>& node) {
    if (const Ref<EventPermeate> known = node->GetComponent<EventPermeate>()) return known;
    const Ref<EventPermeate> added = node->AddComponent<EventPermeate>();
    added->target = node;
    return added;
}

void EventPermeate::PassEvent(const PointerEvent& event, PointerAction action) {
    // The mask itself is passed over, and a hit on a part of the target counts as one on the target: a button is often
    // hit through its label or icon rather than its own picture.
    for (const Ref<Node>& hit : EventSystem::RaycastAll(event.position)) {
        // A hit that a slider's handler destroyed is passed over.
        if (!hit || hit == GetNode()) continue;
        if (action == PointerAction::Drag && hit->TryGet<Slider>()) EventSystem::Execute(hit, action, event);
        if (!target || !hit->IsChildOf(target)) continue;
        EventSystem::Execute(target, action, event);
        return onAfterClick();
    }
}

}  // namespace wk
