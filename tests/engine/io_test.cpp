/*
 * Tests the network, file, locking and crypto layers against real sockets, files and processes on
 * this machine. The transport tests share a fixture whose server, on a port that the system picks,
 * echoes what its client sends; callbacks run while Io::Poll is called, so a test sends, polls and
 * then compares the recorded events in order. Where the ordinary client behaves too well, a raw
 * TCP peer, a flooding thread or a TLS server with a self-signed certificate takes its place. The
 * later tests need no server: they write under Files::DataDir() or compare results with known
 * values.
 */
#include "engine/io/io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sanitizer/allocator_interface.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/engine.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "engine/io/key_value_store.h"
#include "engine/io/loopback_server.h"
#include "engine/io/url.h"
#include "engine/io/web_socket.h"
#include "tests/support/log_capture.h"
#include "tests/support/silent_service.h"

namespace wk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

/// An echo server, and a client that writes down its events.
class TransportTest : public testing::Test {
protected:
    // In lockstep a poll waits for the answers that are due, which is what lets tests count polls
    // instead of sleeping.
    TransportTest() { Io::SetLockstep(true); }

    // Reads the port from the running server, so it must be called before a test resets that
    // server.
    std::string Address(const char* scheme) const { return fmt::format("{}://127.0.0.1:{}", scheme, server->Port()); }

    // Replaces any earlier socket but keeps the recorded events, so a test may open several
    // connections and compare one list. The poll lets the connection open or fail before this
    // returns.
    void Open(const std::string& url) {
        socket.emplace(
            url, WebSocket::Events{.onOpen = [this] { events.emplace_back("open"); },
                                   .onMessage =
                                       [this](const std::string& data, bool) {
                                           // A long message is recorded by its length, so that a
                                           // failed comparison stays readable.
                                           events.push_back(data.size() > 100 ? std::to_string(data.size()) : data);
                                           // Destroys the socket from inside its own message
                                           // handler, which the socket has to survive.
                                           if (data == "quit") socket.reset();
                                       },
                                   .onClose = [this](int, const std::string&) { events.emplace_back("close"); },
                                   .onError = [this](const std::string& why) { events.push_back("error " + why); }});
        Io::Poll();
    }

    // Runs one request to its end in a single poll. It must still be pending before that poll: a
    // fetch never completes inside the call that starts it.
    static HttpResponse Exchange(HttpRequest request) {
        const auto exchange = Http::Fetch(std::move(request));
        EXPECT_FALSE(exchange.IsCompleted());
        Io::Poll();
        return exchange.Result();
    }

    // The connection that the server last heard from, for tests that close it from the server's
    // side. It stays 0 until a message arrives.
    int peer = 0;
    std::optional<LoopbackServer> server{
        std::in_place, 0,
        LoopbackServer::Handlers{
            .onRequest = [](const HttpRequest& in) { return HttpResponse{201, in.url + in.body}; },
            .onMessage = [this](int from, const std::string& data) { server->Send(peer = from, data); }}};
    std::optional<WebSocket> socket;
    std::vector<std::string> events;
};

TEST_F(TransportTest, OnePollCompletesAnExchangeOrReportsItsFailure) {
    const std::string url = Address("http") + "/a?b";
    const HttpResponse response = Exchange({.method = HttpRequest::Method::Post, .url = url, .body = "=c"});
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "/a?b=c");
    // The echoed reply "/a?b" is 4 bytes, over the limit of 2. Like the refused scheme and the
    // stopped server below, that shows as status 0 and not as an exception.
    EXPECT_EQ(Exchange({.url = url, .maxReplyBytes = 2}).status, 0);
    EXPECT_EQ(Exchange({.url = "file:///etc/passwd"}).status, 0);
    server.reset();
    EXPECT_EQ(Exchange({.url = url}).status, 0);
}

// All three messages are sent before the first poll, so "late" is already on its way when the
// handler for "quit" destroys the socket. Its echo must not be delivered, and the second poll
// gives it the chance to turn up.
TEST_F(TransportTest, MessagesKeepTheirOrderAndStopWithTheSocket) {
    Open(Address("ws"));
    // The first is near the most that one request may hold.
    for (const std::string& message : {std::string(1'000'000, 'x'), std::string("quit"), std::string("late")}) {
        socket->Send(message);
    }
    Io::Poll();
    Io::Poll();
    EXPECT_THAT(events, ElementsAre("open", "1000000", "quit"));
}

TEST_F(TransportTest, AMessageOverTheMostThatARequestMayHoldClosesItsSocketUnheard) {
    Open(Address("ws"));
    // One byte more than 1 MiB. Neither this message nor the short one after it may reach the
    // server.
    socket->Send(std::string((1 << 20) + 1, 'x'));
    socket->Send("late");
    Io::Poll();
    Io::Poll();
    EXPECT_THAT(events, ElementsAre("open", "close"));
    EXPECT_EQ(peer, 0) << "the server heard nothing";
}

TEST_F(TransportTest, AConnectionEndsWithOneEvent) {
    // The server ends the first connection properly and cuts the second, which the client must
    // tell apart as "close" and "error". Each gives one event, never both.
    for (const auto end : {&LoopbackServer::Close, &LoopbackServer::Cut}) {
        Open(Address("ws"));
        socket->Send("hi");
        Io::Poll();
        std::invoke(end, *server, peer);
        Io::Poll();
    }
    // An unsupported scheme is reported through the same error event, without an "open" before it.
    Open("gopher://127.0.0.1");
    EXPECT_THAT(events, ElementsAre("open", "hi", "close", "open", "hi", StartsWith("error"), StartsWith("error")));
}

TEST_F(TransportTest, CancellingEndsWhatIsUnansweredAtOnceAndWhatItsHandlersStartAgain) {
    Io::SetLockstep(false);  // A lockstep poll would wait for the silent service's answer.
    SilentService silent;
    std::vector<std::string> ends;
    // Makes a handler that notes the request's name, its status and whether it was cancelled.
    const auto record = [&ends](std::string what) {
        return [&ends, what](const HttpResponse& response) {
            ends.push_back(fmt::format("{} {} {}", what, response.status, response.cancelled ? "cancelled" : "done"));
        };
    };
    // The handler sends a new request while the cancel is calling it. That retry must be cancelled
    // in the same pass, or a handler that always retries would keep work alive after
    // CancelPending.
    Http::Send({.url = silent.Url("http")}, [&](const HttpResponse& response) {
        record("login")(response);
        Http::Send({.url = silent.Url("http")}, record("retry"));
    });
    Open(silent.Url("ws"));
    std::vector<std::string> echoEvents;
    WebSocket echo(Address("ws"), {.onOpen = [&] { echoEvents.emplace_back("open"); },
                                   .onMessage = [&](const std::string& data, bool) { echoEvents.push_back(data); },
                                   .onError = [&](const std::string& why) { echoEvents.push_back(why); }});
    // Waits, for 2000 rounds of about a millisecond at most, until the silent service holds both
    // the request and the unanswered WebSocket handshake and the echo connection is open.
    // Cancelling earlier would test some other state.
    for (int i = 0; i < 2000 && (silent.Held() < 2 || echoEvents.empty()); ++i) {
        Io::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(silent.Held(), 2);

    Io::CancelPending();
    // No poll comes between the cancel and these checks: the handlers have run by the time
    // CancelPending returns.
    EXPECT_THAT(ends, ElementsAre("login 0 cancelled", "retry 0 cancelled"));
    EXPECT_THAT(events, ElementsAre("error cancelled"));
    EXPECT_TRUE(silent.AreAllLetGo());

    Io::SetLockstep(true);
    EXPECT_EQ(Exchange({.url = Address("http")}).status, 201) << "the server goes on, and so do new exchanges";
    echo.Send("still");
    Io::Poll();
    EXPECT_THAT(echoEvents, ElementsAre("open", "still")) << "an open connection is not cut";
    EXPECT_THAT(events, ElementsAre("error cancelled")) << "nothing comes after the cancel";
}

/// A plain TCP connection to the server that never reads what it is sent, and says nothing unless told to.
class RawPeer {
public:
    explicit RawPeer(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // A small window, so that little of what the server sends can wait in the kernel instead of in the server.
        const int window = 4096;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~RawPeer() { ::close(fd_); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    // A receive of 0 bytes means that the server has closed the connection. An open and quiet one
    // gives -1, since the call does not wait, and unread data gives 1, at the cost of that byte.
    bool IsDropped() const {
        char byte = 0;
        return ::recv(fd_, &byte, 1, MSG_DONTWAIT) == 0;
    }

    // Only sends the upgrade request. The reply is left unread, so a test must poll the server and
    // find out by other means that the connection has opened.
    void AskForWebSocket() {
        Write(
            "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    }

    /// Short binary messages, masked with a zero key as a client must mask, all in one segment.
    void SendMessages(const std::string& data, int times) { Write(Frames(data, times)); }

    // Builds whole client frames: a final binary frame's first byte, the mask bit with the length,
    // four mask bytes and the data. The length fits in that one byte only below 126, hence the
    // check. For "tick" the second byte is 0x84 and a frame takes 10 bytes.
    static std::string Frames(const std::string& data, int times) {
        EXPECT_LT(data.size(), 126U);
        std::string frames;
        for (int i = 0; i < times; ++i)
            frames += std::string{'\x82', static_cast<char>(0x80 | data.size()), 0, 0, 0, 0} + data;
        return frames;
    }

    /// Sends what the kernel takes at once; the count sent, or -1.
    ssize_t SendSome(std::string_view bytes) const { return ::send(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT); }

private:
    // Blocks until the kernel has taken the bytes, unlike SendSome, and expects all of them to go.
    void Write(const std::string& bytes) const {
        EXPECT_EQ(::send(fd_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }

    int fd_;
};

/// Sends short messages over an upgraded connection from a thread of its own, as fast as the server takes them, until
/// it is destroyed or for five seconds at most.
class SteadyStream {
public:
    /// Returns once the first messages are on their way.
    explicit SteadyStream(const RawPeer& peer)
        : thread_([this, &peer](const std::stop_token& stop) { Run(peer, stop); }) {
        while (!hasSent_ && !hasEnded_) std::this_thread::yield();
    }

    // Turns false once the thread has left its loop, so true means that the stream's time was not
    // yet up when the caller asked.
    bool IsFlowing() const { return !hasEnded_; }

private:
    static constexpr auto kLongest = std::chrono::seconds(5);
    static constexpr int kMessagesAWrite = 256;

    // Repeats one block of 256 frames, 2560 bytes for "tick", for as long as it may run.
    void Run(const RawPeer& peer, const std::stop_token& stop) {
        const std::string frames = RawPeer::Frames("tick", kMessagesAWrite);
        const auto end = std::chrono::steady_clock::now() + kLongest;
        std::size_t sent = 0;
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < end) {
            // The kernel may take part of the block and stop inside a frame. The next send has to
            // go on from that very byte, or the server would read data as a frame header. If 2000
            // bytes went, the next send offers the remaining 560 and the position then wraps to 0.
            const ssize_t count = peer.SendSome(std::string_view(frames).substr(sent));
            // Usually the send buffer is full, so let the server's thread read and try again.
            if (count < 0) {
                std::this_thread::yield();
                continue;
            }
            sent = (sent + static_cast<std::size_t>(count)) % frames.size();
            hasSent_ = true;
        }
        // Also set when nothing could be sent at all, so that the constructor's wait ends either
        // way.
        hasEnded_ = true;
    }

    std::atomic<bool> hasSent_ = false;
    std::atomic<bool> hasEnded_ = false;
    // Declared last: the flags exist before the thread starts, and on destruction the thread is
    // stopped and joined before they go.
    std::jthread thread_;
};

/// The bytes that the program has taken from the heap and not given back.
std::size_t HeapInUse() {
#if __has_feature(address_sanitizer)
    // The sanitizer brings its own allocator, which the C library's figures would not cover.
    return __sanitizer_get_current_allocated_bytes();
#else
    const auto heap = mallinfo2();
    // Large blocks are mapped outside the heap proper and counted apart, and replies of a megabyte
    // may well be among them, so both figures are needed.
    return heap.uordblks + heap.hblkhd;
#endif
}

// Each short message asks for a reply of 1 MiB that the peer never reads, so the replies pile up
// in the server. 16 of them must be held; 40 more, 56 MiB in all, must get the connection dropped
// once.
TEST(Backlog, AReaderThatNeverReadsIsDroppedPastItsBacklogAndWhatItLeftIsFreed) {
    Io::SetLockstep(true);
    constexpr std::size_t kReplyBytes = 1 << 20;
    std::vector<int> ended;
    std::optional<LoopbackServer> server;
    server.emplace(
        0, LoopbackServer::Handlers{
               .onMessage = [&](int from, const std::string&) { server->Send(from, std::string(kReplyBytes, 'r')); },
               .onDisconnect = [&](int from) { ended.push_back(from); }});
    RawPeer reader(server->Port());
    reader.AskForWebSocket();
    Io::Poll();
    // Measured after the upgrade, so that the connection's own memory is not taken for backlog.
    const std::size_t before = HeapInUse();
    const auto ask = [&](int times) {
        reader.SendMessages("more", times);
        Io::Poll();
        Io::Poll();
    };

    ask(16);
    EXPECT_EQ(server->DroppedForBacklog(), 0) << "a burst far beyond any that the game makes is held";
    EXPECT_TRUE(ended.empty());
    ask(40);
    EXPECT_EQ(server->DroppedForBacklog(), 1);
    EXPECT_EQ(ended.size(), 1U);
    Io::Poll();
    // Less than one reply above the start, although dozens were queued: the backlog went with its
    // connection.
    EXPECT_LT(HeapInUse(), before + kReplyBytes) << "the unsent replies are freed";
}

TEST_F(TransportTest, ConnectionsThatSayNothingAreDropped) {
    // What the server hears counts from the next frame's start, so a frame ends right after it.
    const auto hear = [] {
        Io::Poll();
        Engine::Step(0);
    };
    Open(Address("ws"));
    const RawPeer silent(server->Port());
    hear();
    // The connection that sent nothing goes after 11 seconds, while the WebSocket, just as quiet
    // for that time, stays.
    Engine::Step(11);
    EXPECT_TRUE(silent.IsDropped()) << "an HTTP request that never came";
    // The gaps of 50 seconds add up to more than two minutes, but each message starts the count
    // again. The last gap grows to 50 + 15 = 65 seconds, and that ends the connection.
    for (int minute = 0; minute < 3; ++minute) {
        socket->Send("tick");
        hear();
        Engine::Step(50);
    }
    Engine::Step(15);
    EXPECT_THAT(events, ElementsAre("open", "tick", "tick", "tick", StartsWith("error")))
        << "a WebSocket quiet for a minute";
}

// A connection taken during a long frame counts from that frame's end: the clock that the frame read when it began
// is older than the connection.
TEST_F(TransportTest, AConnectionTakenInALongFrameCountsFromItsEnd) {
    const RawPeer late(server->Port());
    Engine::Step(0);
    Engine::Step(11);
    EXPECT_FALSE(late.IsDropped()) << "taken at the end of an 11-second frame";
    // This frame began with the connection already taken, so its 11 seconds count in full.
    Engine::Step(11);
    EXPECT_TRUE(late.IsDropped());
}

// A poll ends while a stream still comes: the frame's clock, which times connections out, moves on only between
// polls, so a poll that lasted a long burst would have the first connection after it dropped at once as idle.
TEST_F(TransportTest, APollEndsWhileAStreamStillComes) {
    constexpr int kMostPollsToOpen = 100;
    bool isOpen = false;
    int heard = 0;
    // A second server beside the fixture's, so that the last line can check that the flood on one
    // does not starve the other.
    const LoopbackServer busy(0, {.onConnect = [&isOpen](int) { isOpen = true; },
                                  .onMessage = [&heard](int, const std::string&) { ++heard; }});
    RawPeer peer(busy.Port());
    peer.AskForWebSocket();
    // Opening may take more than one poll, since the peer is no client of Io that a poll could
    // wait for. The bound keeps a failure from hanging the test.
    for (int poll = 0; poll < kMostPollsToOpen && !isOpen; ++poll) {
        Io::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(isOpen);
    // Declared after the peer, so its thread is joined before the peer's descriptor is closed.
    const SteadyStream stream(peer);
    Io::Poll();
    // A poll that read until nothing was left would return only after the stream's five seconds,
    // when this is false. The count below shows that the poll did not end early by ignoring the
    // stream.
    EXPECT_TRUE(stream.IsFlowing());
    EXPECT_GT(heard, 0);
    EXPECT_EQ(Exchange({.url = Address("http")}).status, 201) << "the server's other connections are served meanwhile";
}

TEST_F(TransportTest, OutOfDescriptorsTheServerGoesOnServingItsConnections) {
    Open(Address("ws"));
    std::atomic<bool> isDone = false;
    std::atomic<bool> isWatching = false;
    // If a poll never returns, no expectation after it can fail, so another thread ends the whole
    // process after about 20 seconds.
    std::thread watchdog([&] {
        isWatching = true;
        for (int tenth = 0; tenth < 200 && !isDone; ++tenth)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!isDone) {
            std::fputs("the server spins on the connection that it cannot accept\n", stderr);
            std::_Exit(1);
        }
    });
    // The running thread and one exchange come before the limit: the undefined-behaviour sanitizer checks a call's
    // dynamic type through a pipe the first time it meets it, and would take a refused pipe for a bad object.
    while (!isWatching) std::this_thread::yield();
    socket->Send("before");
    Io::Poll();
    rlimit limits{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limits), 0);
    // Room for one more descriptor: the client's end of a new connection, and nothing for the server to accept it.
    const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    rlimit tight = limits;
    // The listing counts the descriptor that the iterator itself has open and then gives back.
    // With 10 in use it finds 11, and a limit of 11 leaves room for one more.
    tight.rlim_cur = static_cast<rlim_t>(open);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    {
        // Takes the last descriptor. The kernel completes the connection, but the server cannot
        // accept it and must still echo for the client that it already has.
        const RawPeer waiting(server->Port());
        socket->Send("still here");
        Io::Poll();
        Io::Poll();
        isDone = true;
    }
    watchdog.join();
    // The limit holds for the whole process, so it is put back for the tests that follow.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limits), 0);
    EXPECT_THAT(events, ElementsAre("open", "before", "still here"));
}

/// Offers a self-signed certificate for 127.0.0.1 to two clients.
class UntrustedServer {
public:
    UntrustedServer() {
        // A write to a connection that the client has already dropped would otherwise kill the
        // test process.
        std::signal(SIGPIPE, SIG_IGN);
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
        // Listening begins before the thread starts, so a client may connect as soon as the
        // constructor returns, even if the certificate is not made yet.
        listen(listener_, 2);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        thread_ = std::jthread([this] { Serve(); });
    }

    int port = 0;

private:
    // Makes a key and a certificate that is its own issuer, then serves exactly two connections in
    // turn. A test has to make both: with fewer, accept goes on waiting and the destructor never
    // finishes joining the thread.
    void Serve() const {
        const std::shared_ptr<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        const std::shared_ptr<X509> certificate(X509_new(), X509_free);
        X509_NAME* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate.get(), name);
        // Valid from a minute ago and for an hour, so the dates give no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
        X509_set_pubkey(certificate.get(), key.get());
        X509_sign(certificate.get(), key.get(), EVP_sha256());
        const std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
        SSL_CTX_use_certificate(context.get(), certificate.get());
        SSL_CTX_use_PrivateKey(context.get(), key.get());
        for (int client = 0; client < 2; ++client) {
            const int connection = accept(listener_, nullptr, nullptr);
            const std::shared_ptr<SSL> tls(SSL_new(context.get()), SSL_free);
            SSL_set_fd(tls.get(), connection);
            // The result is ignored, since the client is expected to break off the handshake.
            SSL_accept(tls.get());
            close(connection);
        }
        close(listener_);
    }

    int listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Declared after the listening socket that it uses, and joined first when the server is
    // destroyed.
    std::jthread thread_;
};

// The fetch and the WebSocket are the two clients that the server waits for. Both must report the
// certificate as the cause, not merely fail.
TEST_F(TransportTest, AnUntrustedCertificateIsRefused) {
    const UntrustedServer untrusted;
    EXPECT_THAT(Exchange({.url = fmt::format("https://127.0.0.1:{}", untrusted.port)}).error, HasSubstr("certificate"));
    Open(fmt::format("wss://127.0.0.1:{}", untrusted.port));
    EXPECT_THAT(events, ElementsAre(HasSubstr("certificate verify failed")));
}

TEST(Url, RejectsWhatCouldMisleadAndEscapesQueries) {
    // The scheme becomes lower case, the brackets leave the host, the missing path becomes "/" and
    // the fragment is dropped, for it is not sent to a server.
    const auto url = Url::Parse("WSS://[::1]:9?x#y");
    ASSERT_TRUE(url);
    EXPECT_EQ(fmt::format("{} {} {} {}", url->scheme, url->host, url->port, url->target), "wss ::1 9 /?x");
    // Among these are a user name that could pass for the host, a port of 0 and a line break that
    // would end the request line and begin a header.
    for (const char* bad : {"", "ftp://a", "http://", "http://a@b", "http://a:0", "http://a:x", "http://a/\r\nX: y"}) {
        EXPECT_FALSE(Url::Parse(bad)) << bad;
    }
    // A space becomes %20 and not a plus sign, and 城 becomes its three UTF-8 bytes.
    EXPECT_EQ(PercentEncode("a-1 &=城"), "a-1%20%26%3D%E5%9F%8E");
}

TEST(KeyValueStore, IsPrivateLastsAndSetsADamagedFileAside) {
    namespace fs = std::filesystem;
    const fs::path file = Files::DataDir() / "store.json";
    // Every use here makes a new store, so a value that is read back must have come from the file.
    KeyValueStore(file).Set("键", "值");
    EXPECT_EQ(KeyValueStore(file).Get("键"), "值");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    LogCapture log;
    // Cut-off JSON. The next store must not overwrite it: it moves the text unchanged to a file
    // ending in ".damaged", logs one error and starts afresh.
    Files::WriteAtomic(file, "{\"secret");
    KeyValueStore(file).Set("a", "b");
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("store.json.damaged")));
    EXPECT_EQ(Files::Read(file.string() + ".damaged"), "{\"secret");
}

TEST(Files, AWriteRemovesTheStaleDraftsOfKilledWritersOnly) {
    namespace fs = std::filesystem;
    const fs::path folder = Files::DataDir() / "drafts";
    // The age is set after the write, because writing gives the file the present time.
    const auto makeFile = [&](const std::string& name, std::chrono::minutes age) {
        Files::WriteAtomic(folder / name, "x");
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - age);
    };
    makeFile("save.json.Ab12Cd.draft", std::chrono::minutes(5));  // left by a kill
    makeFile("save.json.Ef34Gh.draft", std::chrono::minutes(0));  // being written by another process
    makeFile("save.json.Ab12Cd", std::chrono::minutes(5));
    makeFile("other.json.Ab12Cd.draft", std::chrono::minutes(5));

    // Of the four files only the first is both a draft of save.json and old enough to be removed.
    // The others each miss one condition: age, suffix or name. The exact set also shows that this
    // write leaves no draft of its own.
    Files::WriteAtomic(folder / "save.json", "saved");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"save.json", "save.json.Ef34Gh.draft", "save.json.Ab12Cd",
                                           "other.json.Ab12Cd.draft"}));
    EXPECT_EQ(Files::Read(folder / "save.json"), "saved");
}

auto IsInUse(const std::filesystem::path& folder) {
    return ThrowsMessage<Error>(HasSubstr(fmt::format("the data folder {} is in use", folder.string())));
}

TEST(FolderLock, KeepsAFolderForOneHolderUntilItLetsGo) {
    const auto saves = Files::DataDir() / "saves";
    const auto other = Files::DataDir() / "other";
    std::optional<FolderLock> first(std::in_place, saves);
    // The lock also holds against a second holder in the same process, and it names the folder in
    // its error.
    EXPECT_THAT([&] { FolderLock second(saves); }, IsInUse(saves));
    EXPECT_NO_THROW(FolderLock{other});
    first.reset();
    EXPECT_NO_THROW(FolderLock{saves});
    // The file stays after the lock is let go, so its presence does not mean that the folder is in
    // use.
    EXPECT_TRUE(std::filesystem::exists(saves / FolderLock::kFileName));
}

TEST(FolderLock, IsLetGoWhenItsProcessIsKilled) {
    const auto saves = Files::DataDir() / "saves";
    // The child writes one byte here once it holds the lock; without that wait the parent might
    // try the folder first.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const FolderLock lock(saves);
        const char held = 1;
        if (write(ready[1], &held, 1) != 1) _exit(1);
        // The child must not return into the test runner, so it sleeps until it is killed.
        for (;;) pause();
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_THAT([&] { FolderLock second(saves); }, IsInUse(saves));
    // SIGKILL runs no destructors, so the lock has to go with the process itself. The kill takes
    // effect at some later moment, and waitpid makes sure that the child is gone before the next
    // attempt.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_NO_THROW(FolderLock{saves});
    close(ready[0]);
    close(ready[1]);
}

TEST(Crypto, MatchesKnownValuesAndRefusesDamage) {
    using namespace Crypto;
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToBase64("ab"), "YWI=");
    // A line break inside the text is skipped. The refused ones lack padding, have it in the
    // middle, hold a foreign character or are nothing but padding.
    EXPECT_EQ(FromBase64("YW\nI="), "ab");
    EXPECT_EQ(FromBase64(""), "");
    for (const char* bad : {"YWI", "Y=I=", "Y!I=", "===="}) EXPECT_THROW(FromBase64(bad), Error) << bad;

    const std::string key(32, '\0');
    const std::string iv(16, '\0');
    const std::string cipher = AesEncrypt(iv, key, iv);
    EXPECT_THAT(ToHex(cipher), StartsWith("dc95c078a2408989ad48a21492842087"));
    EXPECT_EQ(AesDecrypt(cipher, key, iv), iv);
    // One byte short, the cipher text is no longer a whole number of 16-byte blocks.
    EXPECT_THROW(AesDecrypt(cipher.substr(1), key, iv), Error);

    const std::string text(100'000, 'x');
    EXPECT_EQ(Gunzip(Gzip(text)), text);
    // A stream that is cut off throws instead of returning the part that could be unpacked.
    EXPECT_THROW(Gunzip(Gzip(text).substr(0, 50)), Error);
    // The second argument bounds the unpacked size: 100,000 bytes against 1000 is an error, not a
    // shortened result.
    EXPECT_THROW(Gunzip(Gzip(text), 1000), Error);
}

}  // namespace
}  // namespace wk
