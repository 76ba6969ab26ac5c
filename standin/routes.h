#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "proto/codec.h"
#include "proto/command.h"

namespace wk::standin {

class Player;

/// Every feature's command handlers and event listeners.
class Routes {
public:
    /// Takes the encoded request and gives the encoded response.
    using Handler = std::function<std::string(Player&, const std::string& body)>;

    /// The routes of all WK_STANDIN_FEATURE blocks, which run in the order of their names.
    static Routes OfAllFeatures();
    static bool AddFeature(const char* name, void (*add)(Routes&));

    /// `handler(Player&, const Request&, Response&)` fills the response, or refuses. A command has one handler.
    template <md::CMD kId, class Function>
    void Handle(Function handler) {
        Add(kId, [handler](Player& player, const std::string& body) {
            ResponseOf<kId> response;
            handler(player, ParseMessage<RequestOf<kId>>(body), response);
            return response.SerializeAsString();
        });
    }

    /// For a report, or a question whose true answer is the empty response.
    template <md::CMD kId>
    void Acknowledge() {
        Add(kId, [](Player&, const std::string&) { return std::string(); });
    }

    /// `listener(Player&, const Event&)` runs inside the request that published the event, and may refuse it.
    template <class Event, class Function>
    void On(Function listener) {
        listeners_[typeid(Event)].push_back(
            [listener](Player& player, const void* event) { listener(player, *static_cast<const Event*>(event)); });
    }

    /// Null when the command has no handler.
    const Handler* Find(int command) const;
    void Publish(Player& player, std::type_index type, const void* event) const;

private:
    void Add(md::CMD command, Handler handler);

    std::map<int, Handler> handlers_;
    std::map<std::type_index, std::vector<std::function<void(Player&, const void*)>>> listeners_;
};

}  // namespace wk::standin

/// Opens the block in which a feature's file adds to `routes`. The file needs no mention anywhere else.
#define WK_STANDIN_FEATURE(Name)                                                                                     \
    static void Add##Name##Routes(::wk::standin::Routes& routes);                                                    \
    [[maybe_unused]] static const bool k##Name##Added = ::wk::standin::Routes::AddFeature(#Name, Add##Name##Routes); \
    static void Add##Name##Routes(::wk::standin::Routes& routes)
