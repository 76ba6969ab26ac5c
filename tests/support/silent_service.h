#pragma once

#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace wk {

/// A service on loopback that takes every connection and never answers, as a hung server or a captive network would.
class SilentService {
public:
    SilentService() : listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentService() {
        for (const int peer : peers_) ::close(peer);
        ::close(listener_);
    }
    SilentService(const SilentService&) = delete;
    SilentService& operator=(const SilentService&) = delete;

    std::string Url(const char* scheme) const { return fmt::format("{}://127.0.0.1:{}", scheme, port_); }

    /// Takes the connections that have come, and tells how many it holds.
    int Held() {
        for (pollfd waiting{.fd = listener_, .events = POLLIN}; ::poll(&waiting, 1, 0) == 1;) {
            peers_.push_back(::accept(listener_, nullptr, nullptr));
        }
        return static_cast<int>(peers_.size());
    }

    /// Runs `step` (a frame, or a poll) until `count` connections have come or a couple of seconds have passed, and
    /// tells how many it holds.
    template <class Step>
    int AwaitHeld(int count, Step step) {
        for (int i = 0; i < 2000 && Held() < count; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Held();
    }

    /// Whether every connection it holds has been closed by the other end.
    bool AreAllLetGo() const {
        for (const int peer : peers_) {
            // Whatever the caller sent is read past until the end shows, or nothing more is there.
            char bytes[4096];
            ssize_t got = 0;
            while ((got = ::recv(peer, bytes, sizeof bytes, MSG_DONTWAIT)) > 0) {
            }
            if (got != 0) return false;
        }
        return true;
    }

private:
    int listener_;
    int port_ = 0;
    std::vector<int> peers_;
};

}  // namespace wk
