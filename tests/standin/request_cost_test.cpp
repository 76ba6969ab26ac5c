#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "proto/session/notice.pb.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kPlayersHeld = 40;
/// A connection says something this often, or the server drops it as idle.
constexpr double kBeatSeconds = 50;
constexpr double kPastTheHour = 3700;

class RequestCostTest : public StandinTest {
protected:
    std::vector<std::unique_ptr<WireClient>> LogInMany(int count) {
        std::vector<std::unique_ptr<WireClient>> clients;
        for (int i = 0; i < count; ++i)
            clients.push_back(std::make_unique<WireClient>(server, fmt::format("held{}", i)));
        return clients;
    }
};

TEST_F(RequestCostTest, ALoginLooksAtItsOwnPlayerAloneHoweverManyAreHeld) {
    const auto held = LogInMany(kPlayersHeld);
    const uint64_t before = server.Visits();
    const WireClient newcomer(server, "newcomer");
    // Logging in again on another socket puts the first off line: its one connection and its token are looked at.
    const WireClient again(server, "held7");
    EXPECT_LE(server.Visits() - before, 4U);
    EXPECT_EQ(held[7]->Notices<md::CMD_NOTICE_OFF_LINE>().size(), 1U);
    held[8]->Call<md::CMD_HELLO>();
    EXPECT_EQ(held[8]->status, 0);
}

// Expiry walks the tokens by when they were last let go: one held all along is never among them.
TEST_F(RequestCostTest, ATokenHeldPastTheHourOutlivesTheExpiryOfTheIdle) {
    WireClient idle(server, "idle");
    idle.Connect();
    for (double second = 0; second < kPastTheHour; second += kBeatSeconds) {
        Engine::Step(kBeatSeconds);
        client.Call<md::CMD_HEARTBEAT>();
    }
    const uint64_t before = server.Visits();
    const WireClient newcomer(server, "newcomer");
    EXPECT_EQ(server.Visits() - before, 2U) << "the idle token that expired, and the newcomer's own";

    client.Connect();
    Call<md::CMD_LOGIN>(client.login);
    EXPECT_EQ(client.status, 0);
    idle.Connect();
    idle.Call<md::CMD_LOGIN>(idle.login);
    EXPECT_EQ(idle.status, Configs::ERROR_CODE_INVALID_TOKEN);
}

}  // namespace
}  // namespace wk::standin
