#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "proto/player/ctl_role.pb.h"
#include "tests/standin/wire_client.h"

namespace wk::standin {
namespace {

constexpr int kLoginsMeasured = 100;
constexpr int kBigResultsSent = 3;
constexpr int kTimesAttacked = 5;

/// One stand-in for all the benchmarks, with the players that hold a session while others come: they are let in as
/// the benchmarks ask for more, so that each size is paid for once.
struct Crowd {
    Crowd() { Io::SetLockstep(true); }

    void GrowTo(std::size_t count) {
        while (held.size() < count)
            held.push_back(std::make_unique<WireClient>(server, fmt::format("held{}", held.size())));
    }

    Server server{Server::Options{}};
    std::vector<std::unique_ptr<WireClient>> held;
};

Crowd& TheCrowd() {
    static Crowd crowd;
    return crowd;
}

/// One login to the lobby: the login service's token, a new socket and its login message, with as many players online
/// as the argument says. Its player was online already, on the socket that the last iteration left.
void LogInWithSessionsHeld(benchmark::State& state) {
    Crowd& crowd = TheCrowd();
    crowd.GrowTo(static_cast<std::size_t>(state.range(0)));
    const double before = crowd.server.ProcessorMilliseconds();
    std::unique_ptr<WireClient> last;
    for (auto _ : state) {
        auto next = std::make_unique<WireClient>(crowd.server, "newcomer");
        if (next->status != 0) state.SkipWithError("the login was refused");
        last = std::move(next);
    }
    state.counters["socket_ms"] =
        benchmark::Counter(crowd.server.ProcessorMilliseconds() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(LogInWithSessionsHeld)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(kLoginsMeasured)
    ->Unit(benchmark::kMillisecond);

/// How long another player's request waits while one connection sends three battle results, each of as many kinds of
/// kill as the argument says, one after the other: the time from its sending to its answer, each time after one of the
/// results went. The attacker logs in again, untimed, before each round.
void WaitWhileResultsOfManyKillsCome(benchmark::State& state) {
    Crowd& crowd = TheCrowd();
    WireClient victim(crowd.server, "victim");
    WireClient attacker(crowd.server, "attacker");
    const md::UpdateBattleLevelResult result = ResultOfKinds(static_cast<int>(state.range(0)));
    double worst = 0;
    for (auto _ : state) {
        attacker.Connect();
        attacker.Call<md::CMD_LOGIN>(attacker.login);
        double waited = 0;
        for (int sent = 0; sent < kBigResultsSent; ++sent) {
            attacker.SendAlone<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(result);
            const auto start = std::chrono::steady_clock::now();
            victim.Call<md::CMD_GET_ROLE>();
            const double wait = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (victim.status != 0) state.SkipWithError("the other player was not answered");
            waited += wait;
            worst = std::max(worst, wait);
        }
        state.SetIterationTime(waited);
    }
    state.counters["worst_ms"] = 1000 * worst;
    state.counters["MB"] = static_cast<double>(result.ByteSizeLong()) / 1e6;
}
BENCHMARK(WaitWhileResultsOfManyKillsCome)
    ->Arg(static_cast<int>(kMostRepeatedMessages))
    ->Arg(131'000)
    ->Arg(1'400'000)
    ->Iterations(kTimesAttacked)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wk::standin
