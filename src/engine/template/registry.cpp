#include "engine/template/registry.h"

#include <map>

#include "engine/template/built_in.h"

namespace wk {
namespace {

auto& Types() {
    static std::map<std::string, ComponentType, std::less<>> types;
    // The engine's own come first, so that others can replace them whenever they register.
    static bool filled = false;
    if (!std::exchange(filled, true)) RegisterBuiltInComponents();
    return types;
}

}  // namespace

void ComponentRegistry::Add(std::string name, ComponentType type) { Types()[std::move(name)] = std::move(type); }

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const auto type = Types().find(name);
    return type == Types().end() ? nullptr : &type->second;
}

}  // namespace wk
