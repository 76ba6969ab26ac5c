#include "standin/routes.h"

#include <fmt/format.h>

#include "engine/base/error.h"

namespace wk::standin {
namespace {

std::multimap<std::string, void (*)(Routes&)>& Features() {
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
    for (const auto& listener : found->second) listener(player, event);
}

void Routes::Add(md::CMD command, Handler handler) {
    if (!handlers_.emplace(command, std::move(handler)).second)
        throw Error(fmt::format("{} has two handlers", md::CMD_Name(command)));
}

}  // namespace wk::standin
