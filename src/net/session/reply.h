#pragma once

#include <memory>
#include <string>

#include "proto/codec.h"

namespace wk {

/// The status of a request that the return to login cleared.
inline constexpr int kStatusCleared = -999;
/// The status handed on for a reply of status 0 whose body did not decode, to a caller that hears the status alone.
inline constexpr int kStatusUndecoded = -998;

/// How a request ended, whatever its message type.
struct AnyReply {
    int status = 0;
    /// The server's words for the player when `status` is not 0. The session has already shown them, if asked to.
    std::string errorText;
    /// Null when the status is not 0 or the body did not decode.
    std::shared_ptr<const ProtoMessage> message;

    /// Throws when there is no message.
    const ProtoMessage& Required() const;
    /// The status, where 0 stands for success with a reply: a status 0 without one is `kStatusUndecoded`.
    int StatusWithReply() const { return status == 0 && !message ? kStatusUndecoded : status; }
    /// Refused, or answered by a reply that did not decode, and not cleared by a return to login: what the request
    /// asked for may have been done, or the data that offered it was out of date, so the caller reads that data again.
    bool CallsForReread() const { return !message && status != kStatusCleared; }
};

/// The response, or none: `if (!reply) co_return; Use(reply->list());`.
template <class Message>
struct Reply : AnyReply {
    explicit operator bool() const { return message != nullptr; }
    const Message& operator*() const { return static_cast<const Message&>(Required()); }
    const Message* operator->() const { return &**this; }
};

}  // namespace wk
