/*
 * Collects the features' registrations, builds the routing tables from them, and finds or runs the
 * handlers and listeners. AddFeature only stores a function; OfAllFeatures calls it later, so it
 * sees just the features registered by then.
 */
#include "standin/routes.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "standin/refusal.h"

namespace wk::standin {
namespace {

std::multimap<std::string, void (*)(Routes&)>& Features() {
    // Created at first use, because registrations run in static initialisers of different files,
    // whose order is not fixed.
    static std::multimap<std::string, void (*)(Routes&)> features;
    return features;
}

}  // namespace

Routes Routes::OfAllFeatures() {
    Routes routes;
    for (const auto& [name, add] : Features()) add(routes);
    return routes;
}

bool Routes::AddFeature(const char* name, void (*add)(Routes&)) {
    Features().emplace(name, add);
    return true;
}

const Routes::Handler* Routes::Find(int command) const {
    const auto found = handlers_.find(command);
    return found == handlers_.end() ? nullptr : &found->second;
}

void Routes::Publish(Player& player, std::type_index type, const void* event) const {
    const auto found = listeners_.find(type);
    if (found == listeners_.end()) return;
    // Listeners run in the order they were added, and one that throws stops the rest. Each casts
    // `event` back, so `type` must name its real type.
    for (const auto& listener : found->second) listener(player, event);
}

void Routes::Add(md::CMD command, Handler handler) {
    if (!handlers_.emplace(command, std::move(handler)).second)
        throw Error(fmt::format("{} has two handlers", md::CMD_Name(command)));
}

void Routes::AddKey(md::CMD command, KeyedHandlers& handlers, int64_t key, Handler handler) {
    if (!handlers.emplace(key, std::move(handler)).second) {
        const std::string which = key == kOtherKeys ? "the other keys" : std::to_string(key);
        throw Error(fmt::format("{} has two handlers for {}", md::CMD_Name(command), which));
    }
}

std::string Routes::Dispatch(const KeyedHandlers& handlers, int key, const char* unknown, Player& player,
                             const std::string& body) {
    // An int key can never equal kOtherKeys, which is INT64_MIN, so the catch-all is reached only
    // by the fallback.
    auto found = handlers.find(key);
    if (found == handlers.end()) found = handlers.find(kOtherKeys);
    if (found != handlers.end()) return found->second(player, body);
    if (*unknown != '\0') Refuse(unknown);
    return {};
}

}  // namespace wk::standin
