// What players write for others to read: text only, and names that neither hide nor pass for another's.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/clan_flag.h"
#include "config/tables/function.h"
#include "proto/clan/ctl_clan.pb.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/social/ctl_chat.pb.h"
#include "proto/social/ctl_custom_team.pb.h"
#include "tests/standin/standin_fixture.h"
#include "tests/support/table_rows.h"

namespace wk::standin {
namespace {

// RequireText reports bad text by throwing Refusal, which becomes false here. An exception of
// another type is not caught and fails the test.
bool IsText(const std::string& text) {
    try {
        RequireText(text, "");
        return true;
    } catch (const Refusal&) {
        return false;
    }
}

bool IsName(const std::string& name) {
    try {
        RequireName(name, "", 0);
        return true;
    } catch (const Refusal&) {
        return false;
    }
}

// The empty string and a line break both count as text. Whether something visible must be shown,
// or kept to one line, is left to the stricter checks for names, chat and notices.
TEST(PlayerText, OnlyWellFormedUtf8IsText) {
    for (const char* text : {"", "ok", "守夜人", "😀", "第一行\n第二行"}) EXPECT_TRUE(IsText(text)) << text;
    // A stray byte, a cut sequence, an overlong slash, a surrogate, past U+10FFFF, a lone continuation.
    for (const char* text : {"\xFF\xFE\xFD", "ok\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80"}) {
        // PrintToString escapes the bytes, so a failure stays readable where the raw text would be
        // malformed or invisible.
        EXPECT_FALSE(IsText(text)) << testing::PrintToString(text);
    }
}

TEST(PlayerText, ANameShowsSomethingAndHidesNothing) {
    // Inner spaces, full-width letters, accents and plain punctuation are all allowed. The heart's
    // variation selector is invisible by itself but must not get the name refused.
    for (const char* name : {"W2681", "守 夜人", "❤️W", "Ｗ", "é", "-_-"}) EXPECT_TRUE(IsName(name)) << name;
    // The first row puts one hidden or control character beside visible letters, and that alone is
    // enough for refusal. The second row holds names with nothing to see: blanks of several
    // scripts, a combining accent with no letter under it, and a byte that is not UTF-8.
    const char* hiding[] = {
        "\u200BW2681",        "W\u200DX", "\u202EW2681", "W\u2066X\u2069", "\uFEFFW", "W\x7F",  "W\tX", "W\u2028X",
        "\u200B\u200B\u200B", "   ",      "\u3000",      "\u3164",         "\u0301",  "\u2800", "\xFF",
    };
    for (const char* name : hiding) EXPECT_FALSE(IsName(name)) << testing::PrintToString(name);
}

TEST(PlayerText, NamesThatLookAlikeShareAKey) {
    // The key folds full-width forms and ligatures to plain letters, joins a letter with its
    // combining accent, trims blanks at the ends and shrinks a run of spaces to one. So "守 夜"
    // keeps a single space whether it was typed with one, three or an ideographic one.
    const std::pair<const char*, const char*> alike[] = {
        {"W2681", "Ｗ２６８１"},  {"W2681", " W2681  "}, {"守 夜", "守　夜"}, {"守 夜", "守   夜"}, {"❤W", "❤️W"},
        {"W2681", "W2681\u3164"}, {"\u00E9", "e\u0301"}, {"ﬁre", "fire"},
    };
    for (const auto& [name, other] : alike) EXPECT_EQ(NameKey(name), NameKey(other)) << other;
    EXPECT_NE(NameKey("W2681"), NameKey("w2681")) << "case is kept";
    EXPECT_EQ(NameKey("\xFF\xFE"), "\xFF\xFE") << "a stored name that is not text keys as its bytes";
}

/// Two players: the client, and a second who wants what the first has.
class PlayerTextTest : public StandinTest {
protected:
    // Both clients already have their uids here, because members are built before the
    // constructor's body runs. The world chat cases measure against these levels, 10 for the role
    // and 5 for the campaign, so changing either shifts what those cases expect.
    PlayerTextTest() {
        for (const std::string& uid : {client.login.uid(), second.login.uid()}) {
            server.Edit([&](World& world) {
                Player& player = *world.FindPlayer(uid);
                player.Role().set_level(10);
                player.Role().set_battlelevel(5);
                player.Item(ToInt(EItemType::Diamond)).set_num(10'000);
            });
        }
    }

    // Takes the client as a parameter so either player can try a name; the result is the reply's
    // status, with 0 for success.
    static int Rename(WireClient& who, const std::string& name) {
        md::UpdateRole rename;
        rename.mutable_roleinfo()->set_rolename(name);
        who.Call<md::CMD_UPDATE_ROLE>(rename);
        return who.status;
    }

    static int CreateGuild(WireClient& who, const std::string& name, const std::string& slogan = "") {
        md::CreateClan create;
        create.set_clanname(name);
        create.set_slogan(slogan);
        // Uses whichever flag comes first in the table, so the icon is a real one without fixing
        // an index here. The table must not be empty.
        create.set_icon(std::to_string(Configs::ClanFlag().begin()->GetIndex()));
        who.Call<md::CMD_CREATE_CLAN>(create);
        return who.status;
    }

    /// Sends a world message; the bodies the second player has heard from the client since the last one.
    std::vector<std::string> Say(md::CHAT_TYPE type, md::CHAT_CONTENT content, const std::string& body) {
        // Keeps any two messages sent through Say at least a second apart on the server's clock.
        server.GetClock().Advance(1);
        md::SendChatMessage send;
        send.mutable_message()->set_chattype(type);
        send.mutable_message()->set_contenttype(content);
        send.mutable_message()->set_msgbody(body);
        client.Call<md::CMD_SEND_CHAT_MESSAGE>(send);
        std::vector<std::string> heard;
        // Collects every message heard from the client so far, leaving out those of other senders;
        // the ones returned by earlier calls are cut off below.
        for (const auto& notice : second.Notices<md::CMD_NOTICE_CHAT_MESSAGE>()) {
            if (notice.message().fromuserid() == client.login.uid()) heard.push_back(notice.message().msgbody());
        }
        // The second player's notices pile up while it sends nothing itself.
        heard.erase(heard.begin(), heard.begin() + std::exchange(heardBefore_, std::ssize(heard)));
        return heard;
    }

    WireClient second{server, "second device"};

private:
    // How many of the client's messages earlier calls of Say have already counted.
    std::ptrdiff_t heardBefore_ = 0;
};

TEST_F(PlayerTextTest, ARoleNameThatHidesOrPassesForAnothersIsRefused) {
    ASSERT_EQ(Rename(client, "W2681"), 0);
    // The first five names are invalid by themselves, and that answer is expected even where the
    // visible part equals the name already held. The next three are refused only because they
    // share a key with "W2681". A trailing filler therefore counts as a copy of the name, while
    // characters that hide something count as invalid. The last differs in case alone and is
    // accepted.
    const std::pair<const char*, int> tries[] = {
        {"\u200BW2681", Configs::ERROR_CODE_ROLE_NAME_INVALID_CHAR},
        {"\u202EW2681", Configs::ERROR_CODE_ROLE_NAME_INVALID_CHAR},
        {"\u200B\u200B\u200B", Configs::ERROR_CODE_ROLE_NAME_INVALID_CHAR},
        {"   ", Configs::ERROR_CODE_ROLE_NAME_INVALID_CHAR},
        {"\xEF\xBB\xBF", Configs::ERROR_CODE_ROLE_NAME_INVALID_CHAR},
        {"Ｗ2681", Configs::ERROR_CODE_ROLE_CREATE_NAME_EXIST},
        {"W2681 ", Configs::ERROR_CODE_ROLE_CREATE_NAME_EXIST},
        {"W2681\u3164", Configs::ERROR_CODE_ROLE_CREATE_NAME_EXIST},
        {"w2681", 0},
    };
    for (const auto& [name, status] : tries) EXPECT_EQ(Rename(second, name), status) << name;
}

// The rename window opens on the name held, so it may come back unchanged; only another's name is taken.
TEST_F(PlayerTextTest, ARoleNameHeldByThePlayerItselfIsNoOtherPlayersName) {
    ASSERT_EQ(Rename(client, "W2681"), 0);
    // Reads the stored counter inside the server, since a status of 0 does not tell a real rename
    // from one that changed nothing.
    const auto renames = [this] {
        int count = 0;
        server.Edit([&](World& world) { count = world.FindPlayer(client.login.uid())->Role().editnamecount(); });
        return count;
    };
    const int before = renames();
    EXPECT_EQ(Rename(client, "W2681"), 0);
    EXPECT_EQ(renames(), before) << "the name kept is no rename";
    // The full-width form shares the key of the name held but not its bytes, so it is accepted as
    // the player's own and still counted as a rename.
    EXPECT_EQ(Rename(client, "Ｗ2681"), 0) << "another form of its own name";
    EXPECT_EQ(renames(), before + 1);
    // The client now holds the full-width form, yet the plain form stays closed to others, because
    // names are compared by key and not by spelling.
    EXPECT_EQ(Rename(second, "W2681"), Configs::ERROR_CODE_ROLE_CREATE_NAME_EXIST);
}

TEST_F(PlayerTextTest, AGuildNameThatHidesOrPassesForAnothersIsRefused) {
    ASSERT_EQ(CreateGuild(client, "守夜人"), 0);
    // The same split as for role names: hidden characters or nothing visible make the name
    // invalid, while a trailing blank or filler makes it a copy of the guild that exists.
    const std::pair<const char*, int> tries[] = {
        {"\u202E守夜人", Configs::ERROR_CODE_CLAN_SLOGAN_NAME_SPEICAL},
        {"守夜\u200B人", Configs::ERROR_CODE_CLAN_SLOGAN_NAME_SPEICAL},
        {"\u3164\u3164\u3164", Configs::ERROR_CODE_CLAN_SLOGAN_NAME_SPEICAL},
        {"守夜人 ", Configs::ERROR_CODE_CLAN_NAME_EXIST},
        {"守夜人\u3164", Configs::ERROR_CODE_CLAN_NAME_EXIST},
    };
    for (const auto& [name, status] : tries) EXPECT_EQ(CreateGuild(second, name), status) << name;
    // Refused attempts must not leave the second player in a guild or otherwise keep it from
    // founding one.
    EXPECT_EQ(CreateGuild(second, "北境"), 0);
}

TEST_F(PlayerTextTest, AMessageThatIsNotTextIsRefusedAndReachesNobody) {
    md::SendChatMessage send;
    md::ChatMessage& message = *send.mutable_message();
    message.set_chattype(md::CHAT_TYPE_WORLD);
    for (const char* body : {"\xFF\xFE\xFD", "ok\xC3"}) {
        message.set_msgbody(body);
        client.Call<md::CMD_SEND_CHAT_MESSAGE>(send);
        EXPECT_EQ(client.status, Configs::ERROR_CODE_VALIDATE) << testing::PrintToString(body);
    }
    // Checks the live notice here and the stored history below, since a refused message could leak
    // through either one.
    EXPECT_TRUE(second.Notices<md::CMD_NOTICE_CHAT_MESSAGE>().empty());
    md::GetChatHistory history;
    history.set_chattype(md::CHAT_TYPE_WORLD);
    // Counts by sender, so messages from anyone else in the history do not disturb the result.
    const auto sentBy = [&](const md::GetChatHistoryRsp& kept) {
        return std::ranges::count(kept.messagelist(), client.login.uid(), &md::ChatMessage::fromuserid);
    };
    EXPECT_EQ(sentBy(second.Call<md::CMD_GET_CHAT_HISTORY>(history)), 0);
    message.set_msgbody("大家好");
    client.Call<md::CMD_SEND_CHAT_MESSAGE>(send);
    // The same count finds a valid message, which shows that the zero above was not a filter that
    // never matches.
    EXPECT_EQ(sentBy(second.Call<md::CMD_GET_CHAT_HISTORY>(history)), 1);
}

TEST_F(PlayerTextTest, TypedChatThatHidesOrShowsNothingIsRefusedInEveryChannel) {
    // Two of these do show text. One reverses its reading direction, and the other breaks the line
    // so that its second line could pass for a system announcement. Chat is therefore stricter
    // than RequireText, which lets line breaks through.
    const char* hiding[] = {
        "\u202E已到账钻石", "\u200B\n\u200B\n", "\n\n", "大家好\n系统公告：点击领取", "W\u2066X\u2069", "\u3164",
    };
    // The client has joined no guild and names no friend, yet the friend and clan channels must
    // still answer with the status for bad text.
    for (const md::CHAT_TYPE type : {md::CHAT_TYPE_WORLD, md::CHAT_TYPE_FRIEND, md::CHAT_TYPE_CLAN}) {
        for (const char* body : hiding) {
            EXPECT_THAT(Say(type, md::CHAT_CONTENT_UNKNOWN, body), testing::IsEmpty());
            EXPECT_EQ(client.status, Configs::ERROR_CODE_VALIDATE) << type << testing::PrintToString(body);
        }
    }
    EXPECT_THAT(Say(md::CHAT_TYPE_WORLD, md::CHAT_CONTENT_UNKNOWN, "大家好 ✌"), testing::ElementsAre("大家好 ✌"));
}

// A share's label is no text of the sender's: others read the name the game gives the item, or nothing at all.
TEST_F(PlayerTextTest, AShareLinkReachesOthersWithTheGamesOwnLabelOrNotAtAll) {
    constexpr int kChip = 301'010'001;
    // The sender must hold the chip it shares, so one is granted first.
    server.Edit([&](World& world) { world.FindPlayer(client.login.uid())->Grant(kChip, 1); });
    const auto chipLink = [](int id, const std::string& label) {
        return "<link=Chip|" + std::to_string(id) + "><b><color=#FF8C00>" + label + "</color></b></link>";
    };
    // What others must receive whatever label was sent. The colour is replaced too: the sender
    // writes #FF8C00 and readers get #4D4D4D.
    const std::string built = "<link=Chip|301010001><b><color=#4D4D4D>[普通头盔芯片]</color></b></link>";
    // Even a label with a direction override or a line break does not get the share refused,
    // because the sender's label is dropped and never shown.
    for (const char* label : {"[传说芯片·满级]", "[\u202E级满]", "[系统公告：点击领取]", "[第一行\n第二行]"}) {
        EXPECT_THAT(Say(md::CHAT_TYPE_WORLD, md::CHAT_CONTENT_EQUIPMENT_CLIP, chipLink(kChip, label)),
                    testing::ElementsAre(built))
            << label;
    }
    // Holding an item is not enough to share it. The sender has 10,000 diamonds, but a chip link
    // to them is refused, and so is a weapon link that carries the id of the chip it holds.
    const std::pair<md::CHAT_CONTENT, std::string> unshared[] = {
        {md::CHAT_CONTENT_EQUIPMENT_CLIP, chipLink(ToInt(EItemType::Diamond), "[传说芯片·满级]")},
        {md::CHAT_CONTENT_EQUIPMENT_HERO, "<link=Role|10101002|0><b><color=#FF8C00>[钻石]</color></b></link>"},
        {md::CHAT_CONTENT_EQUIPMENT_WEAPON, "<link=NewGun|301010001|1|1><b><color=#FF8C00>[枪]</color></b></link>"},
    };
    for (const auto& [content, body] : unshared) {
        EXPECT_THAT(Say(md::CHAT_TYPE_WORLD, content, body), testing::IsEmpty()) << body;
        EXPECT_EQ(client.refusal, "这件物品不能分享") << body;
    }
}

// A recruitment or an invitation says only its level and words: the round and the counts are the server's.
TEST_F(PlayerTextTest, ATeamInvitationsWordsAreCheckedAndItsRoundIsTheServers) {
    md::InviteJoinTeamMessage invitation;
    invitation.set_battlelevel(1);
    // The round and the count of 99 are claims the server must overwrite, so they are set to
    // values that would be noticed if passed on.
    invitation.set_battleroundid("round-of-my-own");
    invitation.set_teammembercount(99);
    for (const char* words : {"\u202E速来", "\u200B\n", "速来\n系统公告：点击领取"}) {
        invitation.set_message(words);
        // The invitation travels as serialized bytes in the message body, so its words can be
        // judged only after the server has parsed it.
        EXPECT_THAT(Say(md::CHAT_TYPE_MEMBER_RECRUIT, md::CHAT_CONTENT_UNKNOWN, invitation.SerializeAsString()),
                    testing::IsEmpty());
        EXPECT_EQ(client.status, Configs::ERROR_CODE_VALIDATE) << testing::PrintToString(words);
    }
    invitation.set_message("速来");
    const auto heard = Say(md::CHAT_TYPE_MEMBER_RECRUIT, md::CHAT_CONTENT_UNKNOWN, invitation.SerializeAsString());
    ASSERT_EQ(heard.size(), 1u) << client.refusal;
    md::InviteJoinTeamMessage posted;
    // The body heard is again a serialized invitation and has to be parsed before its fields can
    // be compared.
    ASSERT_TRUE(posted.ParseFromString(heard[0]));
    EXPECT_EQ(posted.message(), "速来");
    EXPECT_EQ(posted.battleroundid(), "");
    EXPECT_EQ(posted.teammembercount(), 2);

    // The direct invitation is a second way to the same reader. It carries the same message, still
    // with the made-up round and count, so the server has to replace them here as well.
    md::InviteJoinTeam invite;
    invite.set_inviteesuid(second.login.uid());
    *invite.mutable_message() = invitation;
    client.Call<md::CMD_INVITE_JOIN_TEAM>(invite);
    ASSERT_EQ(client.status, 0) << client.refusal;
    const auto invited = second.Notices<md::CMD_NOTICE_INVITE_JOIN_TEAM>();
    ASSERT_EQ(invited.size(), 1u);
    EXPECT_EQ(invited[0].message().battleroundid(), "");
    EXPECT_EQ(invited[0].message().message(), "速来");
}

TEST_F(PlayerTextTest, AGuildNoticeShowsSomethingOnItsLinesAndHidesNothing) {
    // A line break is fine between lines that show something, but not alone, not around invisible
    // characters, and not as a carriage return pair.
    for (const char* slogan : {"\u202E欢迎加入", "欢迎\u200B加入", "\u200B\n\u200B", "\n", "欢迎\r\n加入"}) {
        EXPECT_EQ(CreateGuild(client, "守夜人", slogan), Configs::ERROR_CODE_CLAN_SLOGAN_NAME_SPEICAL)
            << testing::PrintToString(slogan);
    }
    // Succeeds under the same name as the tries above, so a refused notice must not have created
    // the guild or reserved its name.
    EXPECT_EQ(CreateGuild(client, "守夜人", "欢迎加入\n每天上线"), 0);
    EXPECT_EQ(CreateGuild(second, "北境"), 0) << "a guild may say nothing";
}

TEST_F(PlayerTextTest, AMessageReachesOthersWithOnlyWhatASenderChooses) {
    md::SendChatMessage send;
    md::ChatMessage& message = *send.mutable_message();
    message.set_chattype(md::CHAT_TYPE_WORLD);
    message.set_msgbody("大家好");
    // Four of them stay within the most that one request may hold.
    const std::string bulk(200 << 10, 'x');
    message.set_fromregion(bulk);
    message.set_roomid(bulk);
    message.set_touserid(bulk);
    constexpr int kFieldTheServerDoesNotKnow = 99;
    // Protobuf keeps fields it does not know and writes them out again, so a server that forwarded
    // the received message as it stood would hand this one on. The number must stay unused in
    // ChatMessage for the test to mean anything.
    message.GetReflection()->MutableUnknownFields(&message)->AddLengthDelimited(kFieldTheServerDoesNotKnow, bulk);
    client.Call<md::CMD_SEND_CHAT_MESSAGE>(send);
    ASSERT_EQ(client.status, 0);

    const auto notices = second.Notices<md::CMD_NOTICE_CHAT_MESSAGE>();
    // The projection names its return type so that it yields a reference into the notice instead
    // of a copy of the string.
    const auto own = std::ranges::find(notices, client.login.uid(), [](const auto& notice) -> const std::string& {
        return notice.message().fromuserid();
    });
    ASSERT_NE(own, notices.end());
    const md::ChatMessage& heard = own->message();
    EXPECT_EQ(heard.msgbody(), "大家好");
    // The limit is the size of a single bulk string, so letting even one of the four through fails
    // the check.
    EXPECT_LT(heard.ByteSizeLong(), bulk.size()) << "nothing of the bulk is handed on";
}

// World chat opens with its function as the chat window asks it, every condition of the row included.
TEST_F(PlayerTextTest, WorldChatIsRefusedWhileItsFunctionIsClosedToTheSender) {
    // Works on a copy of the row, so everything but the unlock conditions stays as configured.
    Configs::FunctionItem row = Configs::Function().At(Configs::SYSTEM_FUNCTION_GLOBALCHAT);
    // Each condition is a pair of kind and value: kind 2 is the role's level, kind 1 the campaign
    // level. Reaching the value exactly is enough, as 10 and 5 in the last case show, and there
    // both conditions have to hold.
    const struct {
        Configs::Array<Configs::Array<int32_t>> conditions;
        bool open;
    } cases[] = {
        {{{2, 11}}, false},  // the role's level is 10
        {{{1, 6}}, false},   // five campaign levels are passed
        {{{2, 10}, {1, 5}}, true},
    };
    for (const auto& each : cases) {
        row.UnlockParameter = each.conditions;
        // Needs a name so that it lives through the call below; an unnamed temporary would be gone
        // at the end of its own statement.
        const SwappedRows swapped(Configs::Function(), {row});
        EXPECT_EQ(Say(md::CHAT_TYPE_WORLD, md::CHAT_CONTENT_UNKNOWN, "大家好").size(), each.open ? 1U : 0U);
        EXPECT_EQ(client.refusal, each.open ? "" : "世界频道暂未开放");
    }
}

}  // namespace
}  // namespace wk::standin
