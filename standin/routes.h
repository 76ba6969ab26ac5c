#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "proto/codec.h"
#include "proto/command.h"
#include "standin/encoded.h"

namespace wk::standin {

class Player;

/// For a command that several features answer, each for its own keys: `Of(request)` gives the key, and a request whose
/// key no feature has taken is refused with `kUnknown`, or answered empty when that is empty. See shared_commands.h.
template <md::CMD kId>
struct CommandKey;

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
        Add(kId, HandlerOf<kId>(std::move(handler)));
    }

    /// As `Handle`, for the requests of a shared command whose key is `key`. A key has one handler.
    template <md::CMD kId, class Function>
    void HandleKey(int key, Function handler) {
        AddKeyed<kId>(key, HandlerOf<kId>(std::move(handler)));
    }

    /// As `HandleKey`, for every key of the command that no feature has taken.
    template <md::CMD kId, class Function>
    void HandleOtherKeys(Function handler) {
        AddKeyed<kId>(kOtherKeys, HandlerOf<kId>(std::move(handler)));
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
    /// The key under which a shared command's catch-all handler is kept.
    static constexpr int64_t kOtherKeys = INT64_MIN;

    template <md::CMD kId, class Function>
    static Handler HandlerOf(Function handler) {
        return [handler](Player& player, const std::string& body) {
            ResponseOf<kId> response;
            handler(player, ParseMessage<RequestOf<kId>>(body), response);
            return Encoded(response);
        };
    }

    using KeyedHandlers = std::map<int64_t, Handler>;

    template <md::CMD kId>
    void AddKeyed(int64_t key, Handler handler) {
        auto& handlers = keyed_[kId];
        if (!handlers) {
            handlers = std::make_shared<KeyedHandlers>();
            Add(kId, [handlers](Player& player, const std::string& body) {
                const int key = CommandKey<kId>::Of(ParseMessage<RequestOf<kId>>(body));
                return Dispatch(*handlers, key, CommandKey<kId>::kUnknown, player, body);
            });
        }
        AddKey(kId, *handlers, key, std::move(handler));
    }

    void Add(md::CMD command, Handler handler);
    static void AddKey(md::CMD command, KeyedHandlers& handlers, int64_t key, Handler handler);
    static std::string Dispatch(const KeyedHandlers& handlers, int key, const char* unknown, Player& player,
                                const std::string& body);

    std::map<int, Handler> handlers_;
    /// Shared with the command's handler, which outlives moves of this.
    std::map<int, std::shared_ptr<KeyedHandlers>> keyed_;
    std::map<std::type_index, std::vector<std::function<void(Player&, const void*)>>> listeners_;
};

}  // namespace wk::standin

/// Opens the block in which a feature's file adds to `routes`. The file needs no mention anywhere else.
#define WK_STANDIN_FEATURE(Name)                                                                                     \
    static void Add##Name##Routes(::wk::standin::Routes& routes);                                                    \
    [[maybe_unused]] static const bool k##Name##Added = ::wk::standin::Routes::AddFeature(#Name, Add##Name##Routes); \
    static void Add##Name##Routes(::wk::standin::Routes& routes)
