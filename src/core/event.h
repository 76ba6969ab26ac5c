#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/base/delegate.h"

namespace wk {

/// What is registered under one event name. The first handler fixes the type until the last is removed.
struct EventRoute {
    /// The route of a name; it lives as long as the process.
    static EventRoute& Named(const char* name);

    /// The adding error names handler kinds by their number of arguments alone.
    [[noreturn]] void RefuseAdding(size_t otherArity) const;
    [[noreturn]] void RefuseRemoving(const std::type_info& other) const;
    /// One line for each handler that a fire of the wrong types passes over.
    void ReportMismatch() const;

    const char* name = nullptr;
    const std::type_info* type = nullptr;
    std::shared_ptr<void> signal;
    size_t (*count)(const void* signal) = nullptr;
    size_t arity = 0;
};

/// A game-wide event, declared once beside whoever fires it: `inline const Event<int> kOnLevelUp{"OnLevelUp"};`
template <class... A>
class Event {
public:
    using Handlers = Signal<const A&...>;
    using Handler = typename Handlers::Handler;
    static constexpr size_t kArity = sizeof...(A);

    constexpr Event(const char* name) : name_(name) {}
    const char* Name() const { return name_; }

private:
    friend class EventDispatcher;

    EventRoute& Route() const { return *(route_ ? route_ : route_ = &EventRoute::Named(name_)); }

    const char* name_;
    mutable EventRoute* route_ = nullptr;
};

/// The event bus. Handlers run inside `Fire`, in the order they were added, over a snapshot; one that throws is logged.
/// It is its own `EventController` (no `_eventController`): `Add`, `Remove` and `Fire` are the `AddEventListener`,
/// `RemoveEventListener` and `TriggerEvent` of the routes, which the events' types keep apart.
class EventDispatcher {
public:
    template <class... A>
    static void Add(const Event<A...>& event, typename Event<A...>::Handler handler) {
        OnListenerAdding(event).Add(std::move(handler));
    }

    /// Removes the last handler equal to this one, if there is any.
    template <class... A>
    static void Remove(const Event<A...>& event, const typename Event<A...>::Handler& handler) {
        RemoveEventListener(event, [&](auto& handlers) { handlers.Remove(handler); });
    }

    /// Removes every handler bound to `owner`, lambdas included.
    template <class... A, class T>
    static void RemoveOwner(const Event<A...>& event, const T* owner) {
        RemoveEventListener(event, [&](auto& handlers) { handlers.RemoveOwner(owner); });
    }

    template <class... A>
    static void Fire(const Event<A...>& event, const std::type_identity_t<A>&... args) {
        if (const auto* handlers = HandlersOf(event)) {
            handlers->Fire(args...);
        } else if (event.Route().signal) {
            event.Route().ReportMismatch();
        }
    }

private:
    /// The name's handlers, made when it has none; throws when they are of another type.
    template <class E>
    static typename E::Handlers& OnListenerAdding(const E& event) {
        using Handlers = typename E::Handlers;
        EventRoute& route = event.Route();
        if (!route.signal) {
            const auto count = [](const void* signal) { return static_cast<const Handlers*>(signal)->Size(); };
            route = {route.name, &typeid(Handlers), std::make_shared<Handlers>(), count, E::kArity};
        }
        if (!HandlersOf(event)) route.RefuseAdding(E::kArity);
        return *HandlersOf(event);
    }

    /// Null when the name has no handlers, or handlers of another type.
    template <class E>
    static typename E::Handlers* HandlersOf(const E& event) {
        const EventRoute& route = event.Route();
        if (!route.signal || *route.type != typeid(typename E::Handlers)) return nullptr;
        return static_cast<typename E::Handlers*>(route.signal.get());
    }

    template <class E, class F>
    static void RemoveEventListener(const E& event, const F& remove) {
        auto* handlers = OnListenerRemoving(event);
        if (!handlers) return;
        remove(*handlers);
        OnListenerRemoved(event);
    }

    /// Null when the name has no handlers; throws when they are of another type.
    template <class E>
    static typename E::Handlers* OnListenerRemoving(const E& event) {
        const EventRoute& route = event.Route();
        if (!route.signal) return nullptr;
        auto* handlers = HandlersOf(event);
        if (!handlers) route.RefuseRemoving(typeid(typename E::Handlers));
        return handlers;
    }

    /// A name left without handlers takes handlers of any type again.
    template <class E>
    static void OnListenerRemoved(const E& event) {
        EventRoute& route = event.Route();
        if (HandlersOf(event)->Empty()) route.signal.reset();
    }
};

}  // namespace wk
