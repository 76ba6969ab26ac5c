/*
 * Checks who may send messages and frames during a shared battle. The tests put players into a
 * round by writing its id into their running battle, then send commands and look at the status,
 * the notices that the mate receives and the stored raid frames. Membership is checked for each
 * message, so moving a player to another round or out of battle changes the answer to the same
 * request.
 */
#include "standin/features/battles.h"
#include "standin/features/raid_frames.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

class BattleMessagesTest : public StandinTest {
protected:
    // Sets the round directly, without starting a battle. An empty id takes the player out of
    // battle.
    void Join(const std::string& uid, const std::string& roundId) {
        server.Edit([&](World& world) { world.FindPlayer(uid)->State<RunningBattle>().roundId = roundId; });
    }
};

TEST(BattleRoundIds, CannotBeGuessedFromOneAnother) {
    const std::string first = NewRoundId();
    EXPECT_NE(NewRoundId(), first);
    // A short id would be open to trial even if it never repeated, so the length is checked as
    // well as the difference.
    EXPECT_GE(first.size(), 32u);
}

TEST_F(BattleMessagesTest, ABattleMessageReachesOnlyATeamMateOnlineInTheSameBattle) {
    WireClient mate(server, "mate");
    WireClient stranger(server, "stranger");
    md::SendClientBattleMessage message;
    message.set_uid(mate.login.uid());
    message.set_battleroundid("round-a");
    message.set_data("hello");
    message.set_serialnum(7);
    // Only the receiver is in the round, so the stranger's message fails on the sender's side.
    Join(mate.login.uid(), "round-a");
    stranger.Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message);
    EXPECT_NE(stranger.status, 0) << "a player outside the battle";
    EXPECT_TRUE(mate.Notices<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>().empty());

    Join(client.login.uid(), "round-a");
    // The reply carries the serial number of the message it answers.
    EXPECT_EQ(Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message).serialnum(), 7);
    const auto notices = mate.Notices<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].data(), "hello");

    Join(mate.login.uid(), "round-b");
    // This refusal is read from the error code in the reply, the stranger's from the status.
    EXPECT_GT(Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message).errorcode(), 0) << "the mate has left the battle";
    // The notices add up, so a count that stays at one means nothing new was delivered.
    EXPECT_EQ(mate.Notices<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>().size(), 1u);
    // With the mate back in the round, only its renewed connection can explain the next refusal.
    Join(mate.login.uid(), "round-a");
    mate.Connect();
    EXPECT_GT(Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message).errorcode(), 0);
    // Neither the sender itself nor an unknown uid can be the receiver.
    for (const std::string& uid : {client.login.uid(), std::string("nobody")}) {
        message.set_uid(uid);
        Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message);
        EXPECT_NE(client.status, 0);
    }
}

TEST_F(BattleMessagesTest, ATeamChatLineReachesTheMateOnlyWithWordsThatShow) {
    WireClient mate(server, "mate");
    Join(mate.login.uid(), "round-a");
    Join(client.login.uid(), "round-a");
    md::SendClientBattleMessage message;
    message.set_uid(mate.login.uid());
    message.set_battleroundid("round-a");
    message.set_msgtype(md::CLIENT_BATTLE_MSG_TYPE_CHAT);
    // The words go into the JSON text unescaped, so a case can pass an escape sequence for the
    // receiver of the JSON to resolve.
    const auto line = [](const std::string& words) { return R"({"uid":"x","msg":")" + words + R"("})"; };
    // The direction mark comes once as the character itself and once as a JSON escape, so the
    // words must be judged after parsing. The others are an invisible line, a forged second line,
    // an overlong one, a missing text, a text that is a number, and data that is not JSON.
    const std::string refused[] = {
        line("\u202E左边"),          line(R"(\u202e左边)"), line("\u200B\\n"), line("守住\\n系统公告"),
        line(std::string(201, 'x')), R"({"uid":"x"})",      R"({"msg":3})",    "not json",
    };
    for (const std::string& data : refused) {
        message.set_data(data);
        Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message);
        EXPECT_NE(client.status, 0) << data;
    }
    EXPECT_TRUE(mate.Notices<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>().empty());
    message.set_data(line("守住左边！"));
    Call<md::CMD_SEND_CLIENT_BATTLE_MESSAGE>(message);
    EXPECT_EQ(client.status, 0) << client.refusal;
    EXPECT_EQ(mate.Notices<md::CMD_NOTICE_CLIENT_BATTLE_MESSAGE>().size(), 1u);
}

TEST_F(BattleMessagesTest, OnlyTheAttackerRecordsARaidAndARepeatedFrameIsKeptOnce) {
    md::ReportRankBattleFrame report;
    report.set_roundid("raid");
    report.add_frames()->set_serialnum(3);
    Call<md::CMD_REPORT_RANK_BATTLE_FRAME>(report);
    EXPECT_NE(client.status, 0) << "a round that no raid began";
    // A raid exists once its shared record names an attacker. The player must also be in that
    // round, which the next line arranges.
    server.EditPlayer([](Player& player) { player.GetWorld().Shared<RaidFrames>("raid").attackerUid = player.Uid(); });
    Join(client.login.uid(), "raid");
    Call<md::CMD_REPORT_RANK_BATTLE_FRAME>(report);
    Call<md::CMD_REPORT_RANK_BATTLE_FRAME>(report);
    // Frames are stored by serial number, so the second sending of number 3 adds nothing.
    server.EditPlayer(
        [](Player& player) { EXPECT_EQ(player.GetWorld().Shared<RaidFrames>("raid").bySerial.size(), 1); });

    WireClient other(server, "other");
    // This player is neither the attacker nor in the round.
    other.Call<md::CMD_REPORT_RANK_BATTLE_FRAME>(report);
    EXPECT_NE(other.status, 0);
}

TEST_F(BattleMessagesTest, ARaidThatHasEndedKeepsNoMoreFrames) {
    server.EditPlayer([](Player& player) { player.GetWorld().Shared<RaidFrames>("raid").attackerUid = player.Uid(); });
    md::ReportRankBattleFrame report;
    report.set_roundid("raid");
    report.add_frames()->set_serialnum(1);
    Join(client.login.uid(), "raid");
    Call<md::CMD_REPORT_RANK_BATTLE_FRAME>(report);
    EXPECT_EQ(client.status, 0);

    // The shared record still names the player as attacker; only the running battle is gone.
    Join(client.login.uid(), "");
    // A new number is needed, since a repeated one would leave the count at 1 even if it were
    // accepted.
    report.mutable_frames(0)->set_serialnum(2);
    Call<md::CMD_REPORT_RANK_BATTLE_FRAME>(report);
    EXPECT_NE(client.status, 0) << "its attacker has left it";
    server.EditPlayer(
        [](Player& player) { EXPECT_EQ(player.GetWorld().Shared<RaidFrames>("raid").bySerial.size(), 1); });
}

}  // namespace
}  // namespace wk::standin
