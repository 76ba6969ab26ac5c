/*
 * Runs the client end of a WebSocket as a chain of asynchronous steps: name lookup, TCP connect,
 * TLS handshake for wss, WebSocket upgrade, then the message pump of MessageStream. The WebSocket
 * object owns the event handlers, while the connection holds them only weakly and is kept alive by
 * its own pending operations. It can therefore outlive the WebSocket to finish sending, without
 * reaching handlers that are gone. Events pass through Raise, which posts them instead of calling
 * them on the spot.
 */
#include "engine/io/web_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/base/error.h"
#include "engine/io/io.h"
#include "engine/io/message_stream.h"
#include "engine/io/url.h"

namespace wk {

namespace asio = boost::asio;
using boost::beast::error_code;
using Tcp = asio::ip::tcp;

/// The part of a WebSocket that lives on until its last operation has ended.
class WebSocket::Connection : public Io::detail::Activity {
public:
    virtual void Send(std::string data) = 0;
    virtual void Abandon() = 0;
};

namespace {

using TlsStream = asio::ssl::stream<Tcp::socket>;

constexpr auto kHandshakeLimit = std::chrono::seconds(30);

asio::ssl::context& TlsContext() {
    // Shared by all wss connections and never freed, so it cannot be destroyed at exit before a
    // connection that still uses it.
    static auto* context = [] {
        auto* made = new asio::ssl::context(asio::ssl::context::tls_client);
        made->set_default_verify_paths();
        made->set_verify_mode(asio::ssl::verify_peer);
        SSL_CTX_set_min_proto_version(made->native_handle(), TLS1_2_VERSION);
        return made;
    }();
    return *context;
}

/// Queues one event; it is dropped when the WebSocket has gone by the time it is due.
template <class Handler, class... Args>
void Raise(std::uint64_t source, const std::weak_ptr<WebSocket::Events>& weak, Handler WebSocket::Events::* handler,
           Args... args) {
    Io::detail::Post(source, [weak, handler, ... args = std::move(args)] {
        // The lock keeps the handlers alive during the call, so a handler may destroy its own
        // WebSocket. A handler that was not set is skipped.
        if (const auto events = weak.lock(); events && (*events).*handler) ((*events).*handler)(args...);
    });
}

template <class Stream>
class ClientConnection final : public WebSocket::Connection, public Io::detail::MessageStream<Stream> {
public:
    template <class... Args>
    ClientConnection(Url url, std::weak_ptr<WebSocket::Events> events, Args&... args)
        : Io::detail::MessageStream<Stream>(args...), url_(std::move(url)), events_(std::move(events)) {}

    void Start() {
        error_code notNumeric;
        const auto address = asio::ip::make_address(url_.host, notNumeric);
        // A numeric address needs no lookup and goes straight to the connect step.
        if (!notNumeric) return Connect({Tcp::endpoint(address, static_cast<asio::ip::port_type>(url_.port))});
        resolver_.async_resolve(
            url_.host, std::to_string(url_.port),
            Then([this](const Tcp::resolver::results_type& found) { Connect({found.begin(), found.end()}); }));
    }

    void Send(std::string data) override {
        if (connecting_) throw Error("the WebSocket is not open yet");
        this->Write(std::move(data), true);
    }

    // Before the upgrade this drops the connection at once; afterwards the queued messages leave
    // first, followed by a closing handshake.
    void Abandon() override {
        resolver_.cancel();
        this->CloseWhenSent();
    }

    /// Reports the end now: a name lookup in progress cannot be stopped, and its handler may come much later.
    void Cancel() override {
        // Works only while connecting, and once. The flag is set last in the test, so a call that
        // comes too late leaves it alone and OnEnd still reports the real end.
        if (!connecting_ || this->HasEnded() || std::exchange(cancelled_, true)) return;
        Raise(source_, events_, &WebSocket::Events::onError, std::string(Io::kCancelled));
        resolver_.cancel();
        this->Drop();
    }

    // Covers only the time until the upgrade is done; from then on the Traffic record joined in
    // Open answers for a loopback connection.
    bool IsBusy() const override { return connecting_ && url_.IsLoopback(); }

private:
    /// A completion handler that goes on with `next`, or ends the connection.
    template <class Next>
    auto Then(Next next) {
        // Holding `self` keeps the connection alive while the operation is pending. A step that
        // succeeded after Abandon or Cancel must also stop here, or the chain would go on with a
        // connection that is being closed.
        return [this, self = this->shared_from_this(), next](error_code error, const auto&... results) {
            if (error || this->IsClosing()) return this->End(error);
            next(results...);
        };
    }

    void Connect(const std::vector<Tcp::endpoint>& endpoints) {
        asio::async_connect(this->Transport(), endpoints, Then([this](const Tcp::endpoint&) {
                                error_code ignored;
                                // Sends small messages at once instead of holding them back to be
                                // merged.
                                this->Transport().set_option(Tcp::no_delay(true), ignored);
                                Secure();
                            }));
    }

    void Secure() {
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            auto& tls = this->socket_.next_layer();
            SSL_set_tlsext_host_name(tls.native_handle(), url_.host.c_str());
            // The context checks the certificate chain; this ties the certificate to the host that
            // was asked for.
            tls.set_verify_callback(asio::ssl::host_name_verification(url_.host));
            tls.async_handshake(asio::ssl::stream_base::client, Then([this] { Upgrade(); }));
        } else {
            Upgrade();
        }
    }

    void Upgrade() {
        using Base = boost::beast::websocket::stream_base;
        // The limit bounds the opening and the closing handshake. There is no idle timeout, so a
        // quiet connection stays open.
        this->socket_.set_option(Base::timeout{kHandshakeLimit, Base::none(), false});
        this->socket_.async_handshake(
            url_.host + ":" + std::to_string(url_.port), url_.target, Then([this] {
                connecting_ = false;
                // Queued before Open starts the first read, so onOpen comes ahead of every
                // message.
                Raise(source_, events_, &WebSocket::Events::onOpen);
                error_code ignored;
                // The client's own port is the key under which both ends find their shared Traffic
                // record; 0 means no record is kept.
                this->Open(url_.IsLoopback() ? this->Transport().local_endpoint(ignored).port() : 0, true);
            }));
    }

    void OnMessage(std::string data, bool isBinary) override {
        Raise(source_, events_, &WebSocket::Events::onMessage, std::move(data), isBinary);
    }

    void OnEnd(error_code error) override {
        connecting_ = false;
        // Cancel has already reported the end, and a second event would break the rule of exactly
        // one.
        if (cancelled_) return;
        if (error == boost::beast::websocket::error::closed) {
            const auto& why = this->socket_.reason();
            Raise(source_, events_, &WebSocket::Events::onClose, static_cast<int>(why.code),
                  std::string(why.reason.c_str()));
        } else {
            Raise(source_, events_, &WebSocket::Events::onError, error.message());
        }
    }

    Url url_;
    std::weak_ptr<WebSocket::Events> events_;
    std::uint64_t source_ = Io::detail::NewSource();
    Tcp::resolver resolver_{Io::detail::Context()};
    bool connecting_ = true;
    bool cancelled_ = false;
};

template <class Stream, class... Args>
std::shared_ptr<WebSocket::Connection> StartConnection(const Url& url, const std::shared_ptr<WebSocket::Events>& events,
                                                       Args&... args) {
    auto connection = std::make_shared<ClientConnection<Stream>>(url, events, Io::detail::Context(), args...);
    Io::detail::Watch(connection);
    connection->Start();
    // Cancel comes after Start so that an operation is pending, whose failure then ends the
    // connection.
    if (Io::detail::IsCancelling()) connection->Cancel();
    return connection;
}

}  // namespace

WebSocket::WebSocket(const std::string& url, Events events) : events_(std::make_shared<Events>(std::move(events))) {
    const auto parsed = Url::Parse(url);
    if (!parsed || parsed->IsHttp()) {
        // Reported as an event like any other failure, so the constructor does not throw for a bad
        // address. `connection_` stays null, which Send and the destructor check.
        Raise(Io::detail::NewSource(), events_, &Events::onError, "not a ws:// or wss:// address: " + url);
    } else if (parsed->IsSecure()) {
        connection_ = StartConnection<TlsStream>(*parsed, events_, TlsContext());
    } else {
        connection_ = StartConnection<Tcp::socket>(*parsed, events_);
    }
}

WebSocket::~WebSocket() {
    // The connection lives on through its pending handlers, while the events go with this object
    // and whatever is still queued for them is dropped.
    if (connection_) connection_->Abandon();
}

void WebSocket::Send(std::string data) {
    if (!connection_) throw Error("the WebSocket has no valid address");
    connection_->Send(std::move(data));
}

}  // namespace wk
