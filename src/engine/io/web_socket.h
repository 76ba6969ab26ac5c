#pragma once

#include <functional>
#include <memory>
#include <string>

namespace wk {

/// A ws:// or wss:// client connection. Its events arrive in Io::Poll, never inside a call and never after destruction.
class WebSocket {
public:
    /// A connection ends with exactly one of `onClose` (the peer closed it properly) and `onError`.
    struct Events {
        std::function<void()> onOpen;
        std::function<void(const std::string& data, bool isBinary)> onMessage;
        std::function<void(int code, const std::string& reason)> onClose;
        std::function<void(const std::string& message)> onError;
    };

    /// Starts connecting.
    WebSocket(const std::string& url, Events events);
    /// Closes the connection once what was sent has left. Safe inside one of its own events.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    /// Queues one binary message. Throws unless the connection has opened.
    void Send(std::string data);

    class Connection;

private:
    std::shared_ptr<Events> events_;
    std::shared_ptr<Connection> connection_;
};

}  // namespace wk
