#include "core/event.h"

#include <string>
#include <unordered_map>

#include "core/log/log.h"
#include "engine/base/immortal.h"

namespace wk {

// Handlers stay until they are removed, but one whose owner object has ended is passed over by a fire and dropped by
// the next add under its name (`Signal`): calling into an ended object would be a fault.
// `EventDispatcher::RemoveOwner` serves handlers written as lambdas: a lambda equals only copies of its own delegate,
// so without it an owner would have to keep each one to remove it.
EventRoute& EventRoute::Named(const char* name) {
    auto& _router = Immortal<std::unordered_map<std::string, EventRoute>>();
    auto& [key, route] = *_router.try_emplace(name).first;
    route.name = key.c_str();
    return route;
}

namespace {

std::string ShortName(size_t arity) { return Format("Handler/{0}", arity); }

}  // namespace

void EventRoute::RefuseAdding(size_t otherArity) const {
    throw Error(Format("Try to add not correct event {0}. Current type is {1}, adding type is {2}.", name,
                       ShortName(arity), ShortName(otherArity)));
}

void EventRoute::RefuseRemoving(const std::type_info& other) const {
    throw Error(Format("Remove listener {0}\" failed, Current type is {1}, adding type is {2}.", name, TypeName(*type),
                       TypeName(other)));
}

void EventRoute::ReportMismatch() const {
    for (size_t i = count(signal.get()); i > 0; --i) {
        Log::LogError("TriggerEvent {0} error: types of parameters are not match.", name);
    }
}

}  // namespace wk
