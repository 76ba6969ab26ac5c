#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/base/immortal.h"
#include "engine/io/loop.h"

/// The message pump that both ends of a WebSocket use. Private to engine/io.
namespace wk::Io::detail {

inline constexpr std::size_t kMaxMessageBytes = 16 << 20;
/// The most that one connection may hold unsent: the largest message the other end takes, with as much again behind
/// it. The game's largest reply is some 30 KB, so even a thousand of them pipelined fit; a peer that leaves more
/// unread is dropped rather than let it grow the process without bound.
inline constexpr std::size_t kMostUnsentBytes = 2 * kMaxMessageBytes;

/// What is on its way over one loopback connection. When both ends are in this process they share the record.
class Traffic final : public Activity {
public:
    /// The record of the connection whose client end has this port.
    static std::shared_ptr<Traffic> Join(int clientPort, bool isClient) {
        auto& byPort = Immortal<std::map<int, std::weak_ptr<Traffic>>>();
        std::erase_if(byPort, [](const auto& entry) { return entry.second.expired(); });
        auto traffic = byPort[clientPort].lock();
        if (!traffic || traffic->endsLeft_ > 0) {
            byPort[clientPort] = traffic = std::make_shared<Traffic>();
            Watch(traffic);
        }
        ++traffic->endsJoined_;
        traffic->hasClient_ |= isClient;
        return traffic;
    }

    void Sent() {
        ++inFlight_;
        patience_ = std::chrono::steady_clock::now() + kPatience;
    }
    void Received() {
        inFlight_ = std::max(inFlight_ - 1, 0);
        if (inFlight_ == 0) patience_ = {};
    }
    void Closing() { closing_ = true; }
    void Leave() { ++endsLeft_; }

    bool IsBusy() const override {
        if (endsLeft_ == endsJoined_) return false;
        // A server owes its answers, but a client in another process owes none.
        if (endsJoined_ == 1) return hasClient_ && std::chrono::steady_clock::now() < patience_;
        return inFlight_ > 0 || closing_ || endsLeft_ > 0;
    }

private:
    /// How long an answer from another process is waited for.
    static constexpr auto kPatience = std::chrono::milliseconds(250);

    int endsJoined_ = 0;
    int endsLeft_ = 0;
    int inFlight_ = 0;
    bool hasClient_ = false;
    bool closing_ = false;
    std::chrono::steady_clock::time_point patience_;
};

/// Reads messages one after the other and writes them in order, over a plain or an encrypted stream.
template <class Stream>
class MessageStream : public std::enable_shared_from_this<MessageStream<Stream>> {
public:
    template <class... Args>
    explicit MessageStream(Args&&... args) : socket_(std::forward<Args>(args)...) {
        socket_.read_message_max(kMaxMessageBytes);
    }
    virtual ~MessageStream() = default;

    void Write(std::string data, bool isBinary) {
        if (closing_ || ended_) return;
        unsentBytes_ += data.size();
        if (unsentBytes_ > kMostUnsentBytes) {
            hasOverflowed_ = true;
            return Drop();
        }
        if (traffic_) traffic_->Sent();
        outbox_.push_back({std::move(data), isBinary});
        if (outbox_.size() == 1) WriteNext();
    }

    /// Closes properly once the queued messages have left.
    void CloseWhenSent() {
        if (std::exchange(closing_, true) || ended_) return;
        if (traffic_) traffic_->Closing();
        if (!open_) {
            Drop();
        } else if (outbox_.empty()) {
            WriteNext();
        }
    }

    /// Drops the connection; whatever operation is pending fails and ends it.
    void Drop() {
        closing_ = true;
        if (traffic_) traffic_->Closing();
        boost::beast::error_code ignored;
        Transport().close(ignored);
    }

protected:
    virtual void OnMessage(std::string data, bool isBinary) = 0;
    virtual void OnEnd(boost::beast::error_code error) = 0;

    boost::asio::ip::tcp::socket& Transport() { return boost::beast::get_lowest_layer(socket_); }

    /// Called when the handshake has succeeded. `clientPort` is 0 for a connection that leaves the machine.
    void Open(int clientPort, bool isClient) {
        open_ = true;
        if (clientPort != 0) traffic_ = Traffic::Join(clientPort, isClient);
        ReadNext();
    }

    void End(boost::beast::error_code error) {
        if (std::exchange(ended_, true)) return;
        Drop();
        if (traffic_) traffic_->Leave();
        OnEnd(error);
    }

    bool IsClosing() const { return closing_; }
    bool HasEnded() const { return ended_; }
    /// Whether it was dropped for leaving more than kMostUnsentBytes unread.
    bool HasOverflowed() const { return hasOverflowed_; }

    boost::beast::websocket::stream<Stream> socket_;

private:
    struct Message {
        std::string data;
        bool isBinary;
    };

    void ReadNext() {
        socket_.async_read(inbox_, [self = this->shared_from_this()](boost::beast::error_code error, std::size_t) {
            if (error) return self->End(error);
            std::string data = boost::beast::buffers_to_string(self->inbox_.data());
            self->inbox_.clear();
            if (self->traffic_) self->traffic_->Received();
            self->OnMessage(std::move(data), self->socket_.got_binary());
            self->ReadNext();
        });
    }

    void WriteNext() {
        auto self = this->shared_from_this();
        if (outbox_.empty()) {
            if (!closing_) return;
            socket_.async_close(boost::beast::websocket::close_code::normal,
                                [self](boost::beast::error_code error) { self->End(error); });
            return;
        }
        socket_.binary(outbox_.front().isBinary);
        socket_.async_write(boost::asio::buffer(outbox_.front().data),
                            [self](boost::beast::error_code error, std::size_t) {
                                if (error) return self->End(error);
                                self->unsentBytes_ -= self->outbox_.front().data.size();
                                self->outbox_.pop_front();
                                self->WriteNext();
                            });
    }

    boost::beast::flat_buffer inbox_;
    std::deque<Message> outbox_;
    std::size_t unsentBytes_ = 0;
    std::shared_ptr<Traffic> traffic_;
    bool open_ = false;
    bool closing_ = false;
    bool ended_ = false;
    bool hasOverflowed_ = false;
};

}  // namespace wk::Io::detail
