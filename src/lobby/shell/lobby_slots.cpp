/*
 * Keeps one program-wide list of claims, from which each host makes its own widgets and then
 * drives them.
 */
#include "lobby/shell/lobby_slots.h"

#include "engine/base/immortal.h"

namespace wk {
namespace {

struct SlotClaim {
    SlotHost host;
    std::string path;
    std::function<std::shared_ptr<LobbySlot>()> make;
};

auto& Claims() { return Immortal<std::vector<SlotClaim>>(); }

}  // namespace

void LobbySlots::Add(SlotHost host, std::string path, std::function<std::shared_ptr<LobbySlot>()> make) {
    Claims().push_back({host, std::move(path), std::move(make)});
}

void LobbySlots::Create(SlotHost kind, UIBase& host) {
    for (const SlotClaim& claim : Claims()) {
        // Guarded one by one, so a widget that fails to attach does not cost the host the rest.
        if (claim.host == kind) Guarded([&] { Attach(claim.make(), host, claim.path); });
    }
}

void LobbySlots::Attach(const std::shared_ptr<LobbySlot>& widget, UIBase& host, const std::string& path) {
    // Set before `Init`, which may already call `Host()` or `Selection()`.
    widget->host_ = &host;
    widget->Init(host.Get(path), host.ResComp());
    widgets_.push_back(widget);
}

void LobbySlots::OnHostShow() const {
    // Walks a copy, so a handler that changes `widgets_` cannot invalidate the loop.
    for (const auto& widget : std::vector(widgets_)) Guarded([&] { widget->OnHostShow(); });
}

void LobbySlots::Refresh() const {
    for (const auto& widget : std::vector(widgets_)) Guarded([&] { widget->Refresh(); });
}

void LobbySlots::Destroy() {
    // The list is emptied first, so a nested call finds nothing to destroy twice.
    for (const auto& widget : std::exchange(widgets_, {})) widget->Destroy();
}

}  // namespace wk
