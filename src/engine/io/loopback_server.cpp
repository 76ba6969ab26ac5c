#include "engine/io/loopback_server.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <boost/beast/http.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "engine/base/engine_log.h"
#include "engine/base/error.h"
#include "engine/base/frame_stamp.h"
#include "engine/base/time.h"
#include "engine/io/message_stream.h"

namespace wk {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::beast::error_code;
using Tcp = asio::ip::tcp;

/// The most that one request may hold, as an HTTP body or as one WebSocket message. A larger WebSocket message is
/// refused from its frame's header, unread, and its connection closed as too big. The game's largest request is under
/// 2 KB.
constexpr std::size_t kMaxRequestBytes = 1 << 20;
constexpr int kInternalError = 500;
/// A connection that says nothing for this long is dropped, so that idle sockets cannot use up the descriptors. The
/// game's heartbeat comes every few seconds, and its client reconnects on its own.
constexpr double kIdleSeconds = 60;
/// An HTTP request, or a WebSocket's upgrade, must be in by then.
constexpr double kRequestSeconds = 10;
constexpr double kSweepSeconds = 1;
/// After a failed accept (out of descriptors, say) the next waits, doubling up to the longest, so that the server does
/// not spin on a connection that it cannot take and goes on serving the others.
constexpr auto kFirstAcceptPause = std::chrono::milliseconds(20);
constexpr auto kLongestAcceptPause = std::chrono::seconds(1);

}  // namespace

/// The accepting socket and its connections. Pending operations keep it alive after the server has gone.
class LoopbackServer::Listener final : public Io::detail::Activity, public std::enable_shared_from_this<Listener> {
public:
    /// One connection: a single HTTP exchange, or a WebSocket when it asks for the upgrade.
    class Peer final : public Io::detail::MessageStream<Tcp::socket> {
    public:
        Peer(Tcp::socket socket, std::shared_ptr<Listener> listener, PeerId id)
            : MessageStream(std::move(socket)), listener_(std::move(listener)), id_(id) {
            socket_.read_message_max(kMaxRequestBytes);
        }

        void Start() {
            Heard();
            error_code ignored;
            Transport().set_option(Tcp::no_delay(true), ignored);
            parser_.body_limit(kMaxRequestBytes);
            http::async_read(Transport(), buffer_, parser_,
                             [this, self = shared_from_this()](error_code error, std::size_t) {
                                 if (error) return End(error);
                                 boost::beast::websocket::is_upgrade(parser_.get()) ? Upgrade() : Answer();
                             });
        }

        /// Whether it has been quiet for too long.
        bool IsIdle() const { return heardAt_.Age() > (isWebSocket_ ? kIdleSeconds : kRequestSeconds); }

        /// Whether its time is taken: one heard in this frame waits for the next.
        bool SettleHeard() {
            heardAt_.Settle();
            isHeardQueued_ = !heardAt_.IsSettled();
            return !isHeardQueued_;
        }

    private:
        /// Timed from the next frame's start, so that a long frame cannot have a connection that it took dropped at
        /// once.
        void Heard() {
            heardAt_ = FrameStamp();
            if (!std::exchange(isHeardQueued_, true)) listener_->heard_.push_back(id_);
        }

        void Upgrade() {
            socket_.async_accept(parser_.get(), [this, self = shared_from_this()](error_code error) {
                if (error) return End(error);
                isWebSocket_ = true;
                Heard();
                listener_->Call(&Handlers::onConnect, [&](const auto& handler) { handler(id_); });
                Open(Transport().remote_endpoint(error).port(), false);
            });
        }

        void Answer() {
            auto& incoming = parser_.get();
            HttpRequest request;
            request.method =
                incoming.method() == http::verb::post ? HttpRequest::Method::Post : HttpRequest::Method::Get;
            request.url = incoming.target();
            request.body = std::move(incoming.body());
            for (const auto& field : incoming) request.headers.emplace_back(field.name_string(), field.value());

            HttpResponse response{.status = kInternalError};
            listener_->Call(&Handlers::onRequest, [&](const auto& handler) { response = handler(request); });
            reply_.result(static_cast<unsigned>(response.status));
            reply_.body() = std::move(response.body);
            reply_.keep_alive(false);
            reply_.prepare_payload();
            http::async_write(Transport(), reply_,
                              [this, self = shared_from_this()](error_code error, std::size_t) { End(error); });
        }

        void OnMessage(std::string data, bool) override {
            Heard();
            if (!IsClosing()) listener_->Call(&Handlers::onMessage, [&](const auto& handler) { handler(id_, data); });
        }

        void OnEnd(error_code) override {
            listener_->peers_.erase(id_);
            if (HasOverflowed()) listener_->CountOverflow(id_);
            if (isWebSocket_) listener_->Call(&Handlers::onDisconnect, [&](const auto& handler) { handler(id_); });
        }

        std::shared_ptr<Listener> listener_;
        PeerId id_;
        boost::beast::flat_buffer buffer_;
        http::request_parser<http::string_body> parser_;
        http::response<http::string_body> reply_;
        bool isWebSocket_ = false;
        FrameStamp heardAt_;
        bool isHeardQueued_ = false;
    };

    Listener(int port, Handlers handlers) : handlers_(std::move(handlers)) {
        try {
            acceptor_ = Tcp::acceptor(Io::detail::Context(), Tcp::endpoint(asio::ip::address_v4::loopback(),
                                                                           static_cast<asio::ip::port_type>(port)));
        } catch (const boost::system::system_error& failure) {
            throw Error(fmt::format("cannot listen on port {}: {}", port, failure.code().message()));
        }
    }

    void AcceptNext() {
        acceptor_.async_accept([this, self = shared_from_this()](error_code error, Tcp::socket socket) {
            if (!acceptor_.is_open()) return;
            if (error) return PauseAccepting();
            acceptPause_ = {};
            static PeerId lastId = 0;
            const auto peer = std::make_shared<Peer>(std::move(socket), self, ++lastId);
            peers_.emplace(lastId, peer);
            peer->Start();
            AcceptNext();
        });
    }

    void Stop() {
        error_code ignored;
        acceptor_.close(ignored);
        for (const auto& [id, weak] : peers_) {
            if (const auto peer = weak.lock()) peer->Drop();
        }
    }

    void OnPoll() override {
        ResumeAccepting();
        StampHeardPeers();
        DropIdlePeers();
        // By now the dropped connection's replies are freed; without a trim the process would keep their pages.
        if (std::exchange(isTrimDue_, false)) malloc_trim(0);
        Call(&Handlers::onPoll, [](const auto& handler) { handler(); });
    }

    int Port() const { return acceptor_.local_endpoint().port(); }
    int DroppedForBacklog() const { return droppedForBacklog_; }

    std::shared_ptr<Peer> Find(PeerId id) const {
        const auto found = peers_.find(id);
        return found == peers_.end() ? nullptr : found->second.lock();
    }

private:
    void CountOverflow(PeerId id) {
        ++droppedForBacklog_;
        isTrimDue_ = true;
        EngineLog::Warning(fmt::format("connection {} dropped: it left over {} bytes unread ({} so far)", id,
                                       Io::detail::kMostUnsentBytes, droppedForBacklog_));
    }

    void PauseAccepting() {
        acceptPause_ = std::clamp(acceptPause_ * 2, std::chrono::steady_clock::duration(kFirstAcceptPause),
                                  std::chrono::steady_clock::duration(kLongestAcceptPause));
        acceptResumesAt_ = std::chrono::steady_clock::now() + acceptPause_;
    }

    void ResumeAccepting() {
        if (!acceptResumesAt_ || std::chrono::steady_clock::now() < *acceptResumesAt_ || !acceptor_.is_open()) return;
        acceptResumesAt_.reset();
        AcceptNext();
    }

    /// In the order heard, so the first heard in this frame ends the walk.
    void StampHeardPeers() {
        for (; !heard_.empty(); heard_.pop_front()) {
            const auto peer = Find(heard_.front());
            if (peer && !peer->SettleHeard()) return;
        }
    }

    void DropIdlePeers() {
        const double now = Time::RealtimeSinceStartup();
        if (now < nextSweep_) return;
        nextSweep_ = now + kSweepSeconds;
        for (const auto& [id, weak] : peers_) {
            if (const auto peer = weak.lock(); peer && peer->IsIdle()) peer->Drop();
        }
    }

    /// Runs a handler unless it is unset or the server has gone.
    template <class Handler, class Invoke>
    void Call(Handler Handlers::* handler, Invoke invoke) const {
        if (acceptor_.is_open() && handlers_.*handler) Guarded([&] { invoke(handlers_.*handler); });
    }

    Handlers handlers_;
    Tcp::acceptor acceptor_{Io::detail::Context()};
    std::map<PeerId, std::weak_ptr<Peer>> peers_;
    /// The connections heard from since their times were last taken.
    std::deque<PeerId> heard_;
    std::chrono::steady_clock::duration acceptPause_{};
    std::optional<std::chrono::steady_clock::time_point> acceptResumesAt_;
    double nextSweep_ = 0;
    int droppedForBacklog_ = 0;
    bool isTrimDue_ = false;
};

LoopbackServer::LoopbackServer(int port, Handlers handlers)
    : listener_(std::make_shared<Listener>(port, std::move(handlers))) {
    listener_->AcceptNext();
    Io::detail::Watch(listener_);
}

LoopbackServer::~LoopbackServer() { listener_->Stop(); }

int LoopbackServer::Port() const { return listener_->Port(); }

int LoopbackServer::DroppedForBacklog() const { return listener_->DroppedForBacklog(); }

void LoopbackServer::Send(PeerId peer, std::string data, bool isBinary) {
    if (const auto found = listener_->Find(peer)) found->Write(std::move(data), isBinary);
}

void LoopbackServer::Close(PeerId peer) {
    if (const auto found = listener_->Find(peer)) found->CloseWhenSent();
}

void LoopbackServer::Cut(PeerId peer) {
    if (const auto found = listener_->Find(peer)) found->Drop();
}

}  // namespace wk
