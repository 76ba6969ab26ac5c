#include "standin/features/raid_frames.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

TEST_F(StandinTest, ABattleMessageReachesOnlyAnotherPlayerWhoIsOnline) {
    WireClient mate(server, "mate");
    md::SendClientBattleMessage message;
    message.set_uid(mate.login.uid());
    message.set_battleroundid("round");
    message.set_data("hello");
    message.set_serialnum(7);
    EXPECT_EQ(Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message).serialnum(), 7);
    const auto notices = mate.Notices<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].data(), "hello");

    mate.Connect();
    EXPECT_GT(Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message).errorcode(), 0);
    for (const std::string& uid : {client.login.uid(), std::string("nobody")}) {
        message.set_uid(uid);
        Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message);
        EXPECT_NE(client.status, 0);
    }
}

TEST_F(StandinTest, OnlyTheAttackerRecordsARaidAndARepeatedFrameIsKeptOnce) {
    md::ReportRankBattleFrame report;
    report.set_roundid("raid");
    report.add_frames()->set_serialnum(3);
    Call<md::CMD_REPORT_RANK_BATTLE_FRAME>(report);
    Call<md::CMD_REPORT_RANK_BATTLE_FRAME>(report);
    server.EditPlayer(
        [](Player& player) { EXPECT_EQ(player.GetWorld().Shared<RaidFrames>("raid").bySerial.size(), 1); });

    WireClient other(server, "other");
    other.Call<md::CMD_REPORT_RANK_BATTLE_FRAME>(report);
    EXPECT_NE(other.status, 0);
}

}  // namespace
}  // namespace wk::standin
