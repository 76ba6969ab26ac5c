#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/io/http_client.h"

namespace wk {

/// An HTTP and WebSocket server on one port of 127.0.0.1. Its handlers run inside Io::Poll and Io::Settle.
class LoopbackServer {
public:
    /// Names one WebSocket client; never reused.
    using PeerId = int;

    struct Handlers {
        /// `HttpRequest::url` holds the path and query.
        std::function<HttpResponse(const HttpRequest&)> onRequest;
        /// When a WebSocket has been upgraded, before its first message.
        std::function<void(PeerId)> onConnect;
        std::function<void(PeerId, const std::string& data)> onMessage;
        /// Also runs, later, for a peer that this side closed.
        std::function<void(PeerId)> onDisconnect;
        /// At the start of every Io::Poll.
        std::function<void()> onPoll;
    };

    /// Port 0 takes any free port. Throws when the port cannot be had.
    LoopbackServer(int port, Handlers handlers);
    /// Stops listening and cuts every connection.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const;
    /// How many connections were dropped for leaving too much of what was sent them unread.
    int DroppedForBacklog() const;

    /// These three do nothing for a peer that has gone.
    void Send(PeerId peer, std::string data, bool isBinary = true);
    /// Closes properly, after what was sent has left.
    void Close(PeerId peer);
    /// Drops the connection at once, as a network failure would.
    void Cut(PeerId peer);

private:
    class Listener;
    std::shared_ptr<Listener> listener_;
};

}  // namespace wk
