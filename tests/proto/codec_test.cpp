/*
 * Pins down the codec with exact bytes: hex strings are parsed and encoded again, and messages
 * built in code are serialised and fed back. Hex turns spaced text into bytes, ParseMessage
 * returns a new message, and ParseMessageInto fills one that the caller holds, which must stay as
 * it was when the call throws ParseError. The tests share no state, so each can run alone. A
 * change to the field order, to what is left out or to the limit on repeated messages shows up
 * here.
 */
#include "proto/codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "proto/activity/ctl_activity_brick.pb.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "proto/ranking/ctl_competition.pb.h"
#include "proto/session/cmd.pb.h"
#include "proto/session/cmdpkg.pb.h"
#include "proto/session/ctl.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "tests/proto/hex.h"

namespace wk {
namespace {

TEST(Framing, MatchesTheBytesThatTheServerExpects) {
    cmdpkg::CmdPacket heartbeat;
    heartbeat.mutable_head()->set_cmd(md::CMD_HEARTBEAT);
    heartbeat.mutable_head()->set_transtype(cmdpkg::REQUEST);
    heartbeat.mutable_head()->set_serial(1);
    heartbeat.set_body(md::Heartbeat().SerializeAsString());
    // Field 1 (0A) holds 5 bytes: cmd 10001 as 91 4E, which is 17 + 78 * 128, and serial 1 under
    // field 3. The transaction type and the empty body leave no bytes, since proto3 omits a plain
    // field at its default.
    EXPECT_EQ(heartbeat.SerializeAsString(), Hex("0A 05 08 91 4E 18 01"));

    const auto failed = ParseMessage<cmdpkg::PkgHead>(Hex("08 90 4E 18 02 20 92 4E 32 06 0A 01 61 12 01 62"));
    EXPECT_EQ(failed.cmd(), md::CMD_LOGIN);
    EXPECT_EQ(failed.serial(), 2);
    EXPECT_EQ(failed.statuscode(), 10002);
    EXPECT_EQ(failed.options().at("a"), "b");
}

TEST(Codec, DecodingThenEncodingGivesTheCanonicalBytes) {
    // In the rows about undeclared fields the tag 88 02 is 8 + 2 * 128 = 264, field 33 as a
    // varint. Dropping it from the nested message also shrinks the outer length from 5 to 2.
    const struct {
        const char* what;
        const ProtoMessage& type;
        const char* received;
        const char* sent;
    } cases[] = {
        {"an empty body", md::HeartbeatRsp::default_instance(), "", ""},
        {"an unpacked list is packed", md::GetConfigOpenList::default_instance(), "08 01", "0A 01 01"},
        {"an undeclared enum number stays", md::SError::default_instance(), "20 07", "20 07"},
        {"an undeclared field goes", md::RoleInfo::default_instance(), "30 05 88 02 01", "30 05"},
        {"also from a nested message", md::LoginRsp::default_instance(), "2A 05 30 05 88 02 01", "2A 02 30 05"},
        {"a present but empty message stays", md::Reward::default_instance(), "3A 00", "3A 00"},
        {"fields go by number", md::ChallengeDataBackPack::default_instance(), "18 02 08 01", "08 01 18 02"},
        {"an entry without a value holds an empty message", md::GetConfigOpenListRsp::default_instance(), "0A 02 08 02",
         "0A 04 08 02 12 00"},
    };
    for (const auto& c : cases) {
        // The default instance is only a prototype: New() gives an empty message of the same type
        // that can be written to.
        const std::unique_ptr<ProtoMessage> message(c.type.New());
        ParseMessageInto(Hex(c.received), *message);
        EXPECT_EQ(message->SerializeAsString(), Hex(c.sent)) << c.what;
    }
}

TEST(Codec, AFloatAtNegativeZeroIsLeftOutAsAZeroIs) {
    md::UpdateBattleLevelResult result;
    result.set_level(3);
    result.set_blood(-0.0f);
    // Protobuf looks at a float's bits before omitting it, so its own serialiser would write -0.0;
    // that is why this test calls EncodeMessage.
    EXPECT_EQ(EncodeMessage(result), Hex("08 03"));
    result.set_blood(0.25f);
    // 25 is field 4 as a fixed 32-bit value, and 0.25f is 3E800000, lowest byte first.
    EXPECT_EQ(EncodeMessage(result), Hex("08 03 25 00 00 80 3E"));

    md::NoticeBattleCompetitionRankDetail standings;
    md::CompetitionRankDetail& detail = *standings.add_competitiondetaillist();
    detail.set_rankidx(3);
    detail.set_levelrate(-0.0f);
    EXPECT_EQ(EncodeMessage(standings), Hex("0A 02 08 03")) << "inside a list too";
    // Comparing with == could not tell the two zeros apart, so the sign bit is read.
    EXPECT_TRUE(std::signbit(detail.levelrate())) << "the message itself is left as it was";
}

TEST(Codec, BadBytesThrowAndLeaveTheMessageAlone) {
    const char* const cases[] = {
        "08",                       // a tag without its value
        "08 80",                    // a number cut short
        "12 05 61",                 // a length past the end
        "0F 01",                    // no such wire type
        "00 01",                    // no such field number
        "12 02 C3 28",              // text that is not UTF-8
        "08 09 12 FF FF FF FF 0F",  // an absurd length after a good field
    };
    for (const char* bytes : cases) {
        md::SError error;
        // Starting at 1 makes a half-applied parse visible: the last case holds a valid code of 9
        // ahead of its bad length.
        error.set_code(1);
        EXPECT_THROW(ParseMessageInto(Hex(bytes), error), ParseError) << bytes;
        EXPECT_EQ(error.code(), 1) << bytes;
    }
}

TEST(Codec, NestingDeepEnoughToExhaustTheStackIsRefused) {
    md::Reward reward;
    md::Reward* innermost = &reward;
    // Each step goes one message deeper, and 500 levels are well past protobuf's default recursion
    // limit of 100.
    for (int i = 0; i < 500; ++i) innermost = innermost->mutable_replacereward();
    EXPECT_THROW(ParseMessage<md::Reward>(reward.SerializeAsString()), ParseError);
}

// The issues' winners are a list inside a list: the messages of both are counted together, and a protobuf map as well.
TEST(Codec, AMessageWhoseListsAndMapsHoldMoreThanTheMostIsRefused) {
    const auto history = [](int issues, int winnersEach) {
        md::GetNewYearHistoryKoiRsp reply;
        for (int i = 0; i < issues; ++i) {
            auto& issue = *reply.add_list();
            for (int w = 0; w < winnersEach; ++w) issue.add_koiplayerlist();
        }
        return reply.SerializeAsString();
    };
    const int most = static_cast<int>(kMostRepeatedMessages);
    // With a most of 1000 this is 2 issues of 499 winners, 2 + 998 = 1000, just allowed. One more
    // winner in each makes 1002, although no single list comes near the limit.
    EXPECT_EQ(ParseMessage<md::GetNewYearHistoryKoiRsp>(history(2, most / 2 - 1)).list_size(), 2);
    md::GetNewYearHistoryKoiRsp kept;
    kept.add_list();
    EXPECT_THROW(ParseMessageInto(history(2, most / 2), kept), ParseError);
    EXPECT_THROW(ParseMessageInto(history(most + 1, 0), kept), ParseError);
    EXPECT_EQ(kept.list_size(), 1) << "a refused message leaves the one it was to replace";

    md::UpdateBattleLevelResult kills;
    // The loop adds most + 1 entries but only the keys 0 and 1, so a count taken after folding
    // would be 2 and pass.
    for (int kind = 0; kind <= most; ++kind) kills.add_killmonstermap()->set_key(kind % 2);
    EXPECT_THROW(ParseMessage<md::UpdateBattleLevelResult>(kills.SerializeAsString()), ParseError)
        << "a map is counted before its repeated keys are folded";

    const auto withOptions = [](int count) {
        cmdpkg::CmdPacket packet;
        auto& options = *packet.mutable_head()->mutable_options();
        // The keys must differ, or this real protobuf map would end up smaller than count.
        for (int i = 0; i < count; ++i) options[std::to_string(i)] = "";
        return packet.SerializeAsString();
    };
    EXPECT_EQ(ParseMessage<cmdpkg::CmdPacket>(withOptions(most)).head().options_size(), most);
    EXPECT_THROW(ParseMessage<cmdpkg::CmdPacket>(withOptions(most + 1)), ParseError)
        << "a packet head's own options are counted too";
}

TEST(Codec, GarbledBytesEitherThrowOrGiveAStableMessage) {
    md::UserStash stash;
    for (const int id : {3, 1, 2}) {
        MapEntry(stash.mutable_stashitemmap(), id).mutable_value()->set_num(id);
        auto& armour = *MapEntry(stash.mutable_defenceitemmap(), std::to_string(id)).mutable_value();
        MapPut(armour.mutable_attributemap(), id, 7);
    }
    const std::string good = stash.SerializeAsString();

    const google::protobuf::LogSilencer silencer;
    // The fixed seed gives the same sequence on each run, so the round number in a failure is
    // enough to reproduce it.
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        // The cut keeps at least one byte, so the modulo on the next line cannot divide by zero.
        // Replacement bytes stay below 32, where small tags such as 0A and 12 lie, so some damage
        // still parses.
        std::string bytes = good.substr(0, 1 + random() % good.size());
        bytes[random() % bytes.size()] = static_cast<char>(random() % 32);
        try {
            ParseMessageInto(bytes, stash);
        } catch (const ParseError&) {
            continue;
        }
        const std::string once = stash.SerializeAsString();
        // Garbled input need not come back byte for byte; what was accepted must only encode the
        // same from then on.
        ASSERT_EQ(ParseMessage<md::UserStash>(once).SerializeAsString(), once) << "round " << round;
    }
}

TEST(Codec, EqualityIgnoresTheOrderOfMapsButNotOfLists) {
    const auto armour = [](const char* hex) { return ParseMessage<md::DefenceData>(Hex(hex)); };
    const auto oneThenTwo = armour("32 04 08 01 10 05 32 04 08 02 10 06");
    EXPECT_TRUE(MessagesEqual(oneThenTwo, armour("32 04 08 02 10 06 32 04 08 01 10 05")));
    // The keys are the same but their values are swapped, so comparing keys alone would wrongly
    // pass.
    EXPECT_FALSE(MessagesEqual(oneThenTwo, armour("32 04 08 02 10 05 32 04 08 01 10 06")));

    const auto list = [](const char* hex) { return ParseMessage<md::GetItemListRsp>(Hex(hex)); };
    EXPECT_FALSE(MessagesEqual(list("0A 02 08 01 0A 02 08 02"), list("0A 02 08 02 0A 02 08 01")));
    EXPECT_FALSE(MessagesEqual(md::Hello(), md::Logout()));

    md::UpdateBattleLevelResult zero;
    md::UpdateBattleLevelResult negativeZero;
    negativeZero.set_blood(-0.0f);
    EXPECT_TRUE(MessagesEqual(zero, negativeZero));
    zero.set_blood(NAN);
    const md::UpdateBattleLevelResult clone = zero;
    EXPECT_FALSE(MessagesEqual(zero, clone)) << "a NaN equals nothing";
    EXPECT_TRUE(MessagesEqual(zero, zero)) << "but a message is itself";
}

}  // namespace
}  // namespace wk
