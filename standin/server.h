#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "standin/answer_window.h"
#include "standin/clock.h"
#include "standin/fault.h"

namespace wk::standin {

class Player;
class World;

/// The stand-in for the version server, the login service and the game server, all on one loopback port.
/// It works inside Io::Poll, on the caller's thread. The tables must be loaded before the first request.
class Server {
public:
    struct Options {
        int port = 0;                   ///< 0 takes any free port.
        std::filesystem::path dataDir;  ///< Empty keeps the accounts in memory.
        /// What the answer windows of all sessions may hold together.
        std::size_t mostAnswerBytesHeld = kMostAnswerBytesHeld;
    };

    /// Throws when the port or the database cannot be had.
    explicit Server(const Options& options);
    ~Server();

    /// The address of the login service and of the version server.
    const std::string& Url() const;
    Clock& GetClock();

    // The rest is for tests and the driver.

    /// Changes the player who logged in last or, before any login, the next one to do so. Notices are sent as usual.
    void EditPlayer(std::function<void(Player&)> edit);
    /// Runs one transaction.
    void Edit(const std::function<void(World&)>& edit);
    /// How often a command's handler has run to its end.
    int TimesHandled(int command) const;
    /// The body of a command's last handled request, empty if none came.
    std::string LastRequest(int command) const;
    /// The processor time spent serving the game's requests so far, in milliseconds.
    double ProcessorMilliseconds() const;
    /// How many sessions and connections the game socket has looked at so far (`GameService::visits`).
    uint64_t Visits() const;
    /// How many stored players the requests so far have opened, each once in each request.
    uint64_t PlayersOpened() const;

    /// Hears every request of the game socket as it arrives: its connection, command and serial.
    void WatchArrivals(std::function<void(int peer, int command, uint32_t serial)> watch);

    void Inject(const Fault& fault);
    /// Hears every request answered afresh, across restarts; an empty watch stops hearing.
    void WatchHandled(HandledWatch watch);
    /// Forgets the faults that no request has met yet.
    void ClearFaults();
    /// The next request of an HTTP route gets this reply. Several for one route are used in turn.
    void InjectReply(const std::string& route, int httpStatus, const std::string& body);
    /// Sends one message, whatever it holds, to every client.
    void SendRaw(const std::string& data, bool isBinary = true);
    /// Puts every player off line. `reason` is a value of md::OFFLINE_TYPE.
    void Kick(int reason, const std::string& message = {});
    void CutConnections();
    /// Stops listening and forgets the sessions, as a crash would; the accounts stay.
    void Stop();
    /// Listens again, on the same port.
    void Start();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace wk::standin
