/*
 * Runs a second driver in a forked process, in step with the first over a socket pair. The child
 * blocks until Start sends its two lines; from then on each frame it renders hands the turn back
 * and blocks again. GiveTurn does the reverse and gathers the verdict that Finish judges.
 */
#include "tools/drive/second_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "engine/engine.h"
#include "engine/io/io.h"
#include "standin/player.h"
#include "tools/drive/accounts.h"

namespace wk::drive {
namespace {

// The first client sends the stand-in's address and its note, a line each. Then the turn goes back and forth, until the
// second client sends its verdict and hangs up.
constexpr char kTurn = '\n';
constexpr char kSuccess[] = "ok";

void Send(int socket, const std::string& text) { send(socket, text.data(), text.size(), MSG_NOSIGNAL); }

/// Appends up to the next turn. False when the other side has gone.
bool ReadUntilTurn(int socket, std::string& text) {
    // Reads a byte at a time so as not to take what follows the turn: Start sends two lines at
    // once, each read by its own call.
    for (char byte = 0; read(socket, &byte, 1) == 1; text += byte) {
        if (byte == kTurn) return true;
    }
    return false;
}

std::string WaitForTurn(int socket) {
    std::string line;
    if (!ReadUntilTurn(socket, line)) std::exit(EXIT_FAILURE);
    return line;
}

// Runs in the child and must not return, or the child would carry on as a copy of the first
// client.
[[noreturn]] void RunScript(int socket, DriverOptions options, const SecondClient::Script& script) {
    options.server = WaitForTurn(socket);
    const std::string note = WaitForTurn(socket);
    std::string verdict = kSuccess;
    try {
        Driver driver(options);
        WaitForTurn(socket);
        Engine::On(FramePhase::Render).Add([socket] {
            Send(socket, {kTurn});
            WaitForTurn(socket);
        });
        script(driver, note);
        driver.Finish();
    } catch (const std::exception& failure) {
        verdict = failure.what();
    }
    // A line break inside the message would pass for a turn and cut the verdict short.
    std::erase(verdict, kTurn);
    Send(socket, verdict);
    std::exit(EXIT_SUCCESS);
}

}  // namespace

SecondClient::SecondClient(DriverOptions options, const Script& script) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw Failure("cannot connect to a second client");
    // Buffered output would otherwise be copied by the fork and could be written by both
    // processes.
    std::fflush(nullptr);
    process_ = fork();
    if (process_ < 0) throw Failure("cannot start a second client");
    // Each process keeps one end; if the first also held the child's, its read would never see the
    // hang-up.
    close(ends[process_ == 0 ? 0 : 1]);
    socket_ = ends[0];
    if (process_ != 0) return;
    ++options.seed;
    if (!options.dataDir.empty()) options.dataDir /= "second-client";
    RunScript(ends[1], options, script);
}

SecondClient::~SecondClient() {
    if (!ended_) kill(process_, SIGKILL);
    close(socket_);
    waitpid(process_, nullptr, 0);
}

void SecondClient::Start(Driver& driver, const std::string& note) {
    Send(socket_, driver.Server().Url() + kTurn + note + kTurn);
    Engine::On(FramePhase::Render).Add({&driver, [this, &driver] { GiveTurn(driver); }});
}

void SecondClient::GiveTurn(Driver& driver) {
    if (ended_) return;
    Send(socket_, {kTurn});
    // Its frame waits for its answers, and the stand-in gives those only while this process polls.
    pollfd turn{.fd = socket_, .events = POLLIN};
    while (poll(&turn, 1, 1) == 0) Io::Poll();
    // A bare turn adds nothing to the report. The verdict comes without one, so the read ends at
    // the hang-up and leaves it there.
    ended_ = !ReadUntilTurn(socket_, report_);
    if (uid_.empty()) FindAccount(driver);
}

void SecondClient::FindAccount(Driver& driver) {
    driver.Server().Edit([this](standin::World& world) {
        for (standin::Player* player : world.Players()) {
            // Nothing else here tells the accounts apart, so the first client's must be nonzero by
            // now, or it could be taken for the second's.
            if (player->Role().playstory() != 0) continue;
            MakeVeteran(*player);
            uid_ = player->Uid();
        }
    });
}

void SecondClient::Finish(Driver& driver, float timeout) {
    driver.WaitUntil("the second client", [this] { return ended_; }, timeout);
    if (report_ != kSuccess) throw Failure("the second client: " + (report_.empty() ? "crashed" : report_));
}

}  // namespace wk::drive
