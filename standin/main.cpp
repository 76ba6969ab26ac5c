// wallkeep-standin: the stand-in as a program of its own, for several clients at once.

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <iostream>

#include "engine/engine.h"
#include "engine/io/io.h"
#include "standin/server.h"

namespace {

// Caps one wait, so that without traffic the engine still steps and stopWanted is still read.
constexpr auto kLongestSleep = std::chrono::milliseconds(100);

// The handler only sets this flag, a type that a signal handler may write; the loop then ends and
// the server is destroyed normally.
volatile std::sig_atomic_t stopWanted = 0;

void Serve(const wk::standin::Server::Options& options) {
    const wk::standin::Server server(options);
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { stopWanted = 1; });
    // With port 0 this line tells which port was taken; endl flushes it at once, even into a pipe.
    std::cout << "listening on " << server.Url() << std::endl;

    auto last = std::chrono::steady_clock::now();
    while (stopWanted == 0) {
        wk::Io::Wait(kLongestSleep);
        const auto now = std::chrono::steady_clock::now();
        // The exchange makes each step start where the last ended, so no time is lost: 50 ms
        // passes 0.05.
        wk::Engine::Step(std::chrono::duration<double>(now - std::exchange(last, now)).count());
    }
}

}  // namespace

int main(int argc, char** argv) try {
    wk::standin::Server::Options options{.port = 8470};
    CLI::App app("A local login service and game server for Wallkeep.", "wallkeep-standin");
    app.add_option("--port", options.port, "The loopback port; 0 takes any free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "Where the accounts are kept; without it they last until exit");
    // Returns from main itself on --help or a bad option, before any server starts.
    CLI11_PARSE(app, argc, argv);
    Serve(options);
    return 0;
} catch (const std::exception& failure) {
    std::cerr << "wallkeep-standin: " << failure.what() << '\n';
    return 1;
}
