#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <vector>

#include "config/enums/system_function.h"
#include "config/tables/error_code.h"
#include "config/tables/function.h"
#include "engine/engine.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/session/notice.pb.h"
#include "tests/standin/standin_fixture.h"
#include "tests/support/table_rows.h"

namespace wk::standin {
namespace {

constexpr int kPlayersHeld = 40;
/// A connection says something this often, or the server drops it as idle.
constexpr double kBeatSeconds = 50;
constexpr double kPastTheHour = 3700;
/// Longer than the gap between the seeded players' lines in the world channel.
constexpr double kPastASeededLine = 100;
/// The 42 seeded players, and the asker's own.
constexpr uint64_t kSeededAndOwn = 42 + 1;
/// Longer than a slot of the seeded team invitations, which a login in a new one looks for.
constexpr double kPastAnInvitationSlot = 600;
/// Kill entries of some 8 bytes each: more than one request may hold.
constexpr int kKillsOverTheFrameCap = 150'000;

class RequestCostTest : public StandinTest {
protected:
    std::vector<std::unique_ptr<WireClient>> LogInMany(int count) {
        std::vector<std::unique_ptr<WireClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<WireClient>(server, fmt::format("held{}", i)));
        }
        return clients;
    }

    /// The server list's player counts, by server, as the device's pre-login is told them.
    std::map<int, int64_t> PopulationShown(const std::string& device) {
        const nlohmann::json request = {{"OpenID", Crypto::ToHex(Crypto::Sha256(device)).substr(0, 16)},
                                        {"OpenToken", device + ".nonce"}};
        const auto data = nlohmann::json::parse(Post(server.Url() + "/api/user/prelogin", request.dump()).body);
        std::map<int, int64_t> shown;
        for (const auto& each : data.at("Data").at("ServerInfoMap").at("1-10").at("List"))
            shown[each.at("ServerId").get<int>()] = each.at("ServerCount").get<int64_t>();
        return shown;
    }
};

TEST_F(RequestCostTest, ALoginLooksAtItsOwnPlayerAloneHoweverManyAreHeld) {
    const auto held = LogInMany(kPlayersHeld);
    const uint64_t before = server.Visits();
    const WireClient newcomer(server, "newcomer");
    // Logging in again on another socket puts the first off line: its one connection and its token are looked at.
    Engine::Step(kPastAnInvitationSlot);
    const uint64_t opened = server.PlayersOpened();
    const WireClient again(server, "held7");
    EXPECT_EQ(server.PlayersOpened() - opened, 2U) << "its own player, by the login service and by the socket";
    EXPECT_LE(server.Visits() - before, 4U);
    EXPECT_EQ(held[7]->Notices<md::CMD_NOTICE_OFF_LINE>().size(), 1U);
    held[8]->Call<md::CMD_HELLO>();
    EXPECT_EQ(held[8]->status, 0);
}

// The server list's counts are kept as players come and go: a pre-login opens the asker's own players alone.
TEST_F(RequestCostTest, APreLoginCountsTheServersPlayersWithoutOpeningThem) {
    const std::map<int, int64_t> before = PopulationShown("held0");
    const auto held = LogInMany(kPlayersHeld);
    const uint64_t opened = server.PlayersOpened();
    const std::map<int, int64_t> after = PopulationShown("held0");
    EXPECT_LE(server.PlayersOpened() - opened, 1U) << "held0's own player";
    EXPECT_EQ(after.at(1), before.at(1) + kPlayersHeld);
    EXPECT_EQ(after.at(2), before.at(2));
    EXPECT_GT(after.at(2), 0) << "the seeded players on the second server";
}

// A seeded line in the world channel picks its speaker among the seeded players, found without opening the crowd.
TEST_F(RequestCostTest, ASeededWorldLineOpensTheSeededPlayersAlone) {
    Configs::FunctionItem row = Configs::Function().At(Configs::SYSTEM_FUNCTION_GLOBALCHAT);
    row.UnlockParameter = {};
    const SwappedRows open(Configs::Function(), {row});
    LogInMany(kPlayersHeld);  // and off line again: the line reaches none of them
    Engine::Step(kPastASeededLine);
    const uint64_t opened = server.PlayersOpened();
    Call<md::CMD_HEARTBEAT>();
    EXPECT_EQ(client.status, 0);
    EXPECT_GT(server.PlayersOpened() - opened, 1U) << "a seeded speaker was looked for";
    EXPECT_LE(server.PlayersOpened() - opened, kSeededAndOwn);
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

// Folding a kill map's keys costs each entry a look-up: a result of more than any message may hold is refused before
// that, and its handler never runs.
TEST_F(RequestCostTest, AResultOfMoreEntriesThanAnyMessageMayHoldIsRefusedUndecoded) {
    Call<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(ResultOfKinds(static_cast<int>(kMostRepeatedMessages) + 1));
    EXPECT_EQ(client.status, Configs::ERROR_CODE_SERVICE_INVALID_PBPKG);
    EXPECT_EQ(client.refusal, "请求无法识别");
    EXPECT_EQ(server.TimesHandled(md::CMD_UPDATE_BATTLE_LEVEL_RESULT), 0);
    Call<md::CMD_HELLO>();
    EXPECT_EQ(client.status, 0) << "the connection serves on";
}

TEST_F(RequestCostTest, ARequestOverTheMostThatOneMayHoldEndsItsConnectionUnread) {
    WireClient other(server, "other");
    Call<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(ResultOfKinds(kKillsOverTheFrameCap));
    EXPECT_EQ(client.status, -1) << "no answer";
    Call<md::CMD_HELLO>();
    EXPECT_EQ(client.status, -1) << "the connection was closed";
    EXPECT_EQ(server.LastRequest(md::CMD_UPDATE_BATTLE_LEVEL_RESULT), "");
    other.Call<md::CMD_GET_ROLE>();
    EXPECT_EQ(other.status, 0);
    client.Connect();
    Call<md::CMD_LOGIN>(client.login);
    EXPECT_EQ(client.status, 0) << "its player logs in again";
}

}  // namespace
}  // namespace wk::standin
