#pragma once

#include <memory>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "net/session/socket_manager.h"

namespace wk {

/// The things (an artifact, a workshop, a task, or the one start of a battle) whose request is on its way. A request
/// tapped again before its reply came, a slow one or one held over a reconnect and sent again there, would act on the
/// state as it was and be refused, so nothing is sent for a thing that is held. Its owner outlives every request it
/// sends: a manager, or a file's own.
template <class Key = std::monostate>
class InFlight {
    struct State;

public:
    /// Held until it is released or its last copy dropped. False when every key asked for was held already.
    class [[nodiscard]] Hold {
    public:
        Hold() = default;
        explicit operator bool() const { return state_ && !state_->keys.empty(); }
        /// Those of the keys asked for that this holds.
        const std::vector<Key>& Keys() const { return state_->keys; }
        void Release() {
            if (state_) state_->Release();
        }

    private:
        friend InFlight;
        explicit Hold(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    bool IsHeld(const Key& key = {}) const { return held_.contains(key); }

    /// Holds those of `keys` that are free.
    Hold Take(std::vector<Key> keys) {
        std::erase_if(keys, [this](const Key& key) { return !held_.insert(key).second; });
        return Hold(std::make_shared<State>(this, std::move(keys)));
    }
    Hold Take(const Key& key = {}) { return Take(std::vector<Key>{key}); }

    /// Sends the request unless `key` is held, and holds it until the request ends, answered, refused or given up;
    /// `callback` runs after the release. False when nothing was sent.
    template <md::CMD kId>
    bool Send(const Key& key, const RequestOf<kId>& request, Delegate<const ReplyOf<kId>&> callback = {}) {
        Hold hold = Take(key);
        if (!hold) return false;
        SocketManager::SendPbMsg<kId>(request, [hold, callback](const ReplyOf<kId>& reply) mutable {
            hold.Release();
            callback(reply);
        });
        return true;
    }

private:
    struct State {
        State(InFlight* owner, std::vector<Key> keys) : owner(owner), keys(std::move(keys)) {}
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() { Release(); }
        // Once only, so that a later hold of the same key is not undone by this one's end.
        void Release() {
            for (const Key& key : keys) owner->held_.erase(key);
            keys.clear();
        }

        InFlight* owner;
        std::vector<Key> keys;
    };

    std::set<Key> held_;
};

}  // namespace wk
