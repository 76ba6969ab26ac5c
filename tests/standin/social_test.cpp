/*
 * Tests the social side of the server (chat, team invitations, recruitment posts, mentoring and
 * guilds) by sending requests as a player and checking both the reply and what other clients are
 * told. Seeded players act by the server's clock, so a test advances that clock by hand and then
 * sends a request to see what they did. State that no request shows is read or arranged through an
 * edit of the world, for instance who is in a team. Further clients on the same server play the
 * reader, the invitee or the stranger. A client's status and refusal belong to its latest call, so
 * they are checked before the next one.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>

#include "config/tables/elite_episode_config.h"
#include "engine/text/plain_text.h"
#include "proto/map.h"
#include "proto/social/ctl_chat.pb.h"
#include "proto/social/ctl_custom_team.pb.h"
#include "standin/features/chat.h"
#include "standin/features/friends.h"
#include "standin/features/guild.h"
#include "standin/features/heroes.h"
#include "standin/features/mentoring.h"
#include "standin/features/teams.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

// Written into a player by Raise. The battle level also serves as a bound: a seeded invitation has
// to lie in 1 to 5, and a recruitment for 5 + 1 = 6 is refused.
constexpr int kLevel = 10, kBattleLevel = 5;
// In seconds, so ten minutes. One step of this length brings exactly one seeded invitation in the
// tests below, and a further step can bring the next.
constexpr int64_t kInviteGap = 600;

// Gives each test a player who is already raised, together with helpers for seeded players, time
// and chat notices.
class SocialStandinTest : public StandinTest {
protected:
    // Raises the fixture's own client only. A test that opens a second client calls Raise for it
    // where that client needs the levels.
    void SetUp() override { Raise(server, client.login.uid()); }

    /// Opens the world channel and the elite levels to the player.
    static void Raise(Server& on, const std::string& uid) {
        // The uid is looked up and used without a check, so it has to belong to a player who has
        // already logged in to this server.
        on.Edit([&](World& world) {
            md::RoleInfo& role = world.FindPlayer(uid)->Role();
            role.set_level(kLevel);
            role.set_battlelevel(kBattleLevel);
        });
    }

    /// A seeded player who is online by its schedule; made the player's friend when `befriend`.
    std::string OnlineSeeded(bool befriend) {
        // Stays empty when no seeded player is online, which is why the invitation test asserts on
        // it first. Otherwise it is the first match in the world's order, and no other seeded
        // player is befriended here.
        std::string uid;
        // The return in the loop leaves only the lambda, so it ends the search after one player
        // and the uid still reaches the caller.
        server.Edit([&](World& world) {
            Player& player = *world.FindPlayer(client.login.uid());
            for (Player* other : world.Players()) {
                if (!other->IsSeeded() || !friends::IsOnline(*other)) continue;
                if (befriend) friends::Befriend(player, *other);
                uid = other->Uid();
                return;
            }
        });
        return uid;
    }

    /// Moves the server's clock and lets the player's next request see it.
    void Pass(int64_t seconds) {
        // Both steps are needed: the query after the advance is the request on which the tests see
        // what fell due. A status or refusal read after this call is therefore that query's, not
        // that of an earlier join or invitation.
        server.GetClock().Advance(seconds);
        Call<md::CMD_GET_CUSTOM_TEAM>();
    }

    // Picks one chat type out of the client's chat notices. Reading does not use them up: the
    // recruitment test calls this twice in a row for two types and expects a message from each.
    std::vector<md::ChatMessage> ChatOf(md::CHAT_TYPE type) {
        std::vector<md::ChatMessage> messages;
        for (const auto& notice : client.Notices<md::CMD_NOTICE_CHAT_MESSAGE>()) {
            if (notice.message().chattype() == type) messages.push_back(notice.message());
        }
        return messages;
    }
};

// Follows one invitation from the clock to the battle: nothing at 0 seconds, one at 600, no repeat
// at 601, and a start notice 3 seconds after the join.
TEST_F(SocialStandinTest, ASeededFriendInvitesOnTheClockAndStartsOnceThePlayerJoins) {
    const std::string mate = OnlineSeeded(true);
    ASSERT_FALSE(mate.empty());
    Call<md::CMD_GET_CUSTOM_TEAM>();
    EXPECT_TRUE(client.Notices<md::CMD_NOTICE_INVITE_JOIN_TEAM>().empty());  // never at the login itself

    Pass(kInviteGap);
    const auto invitations = client.Notices<md::CMD_NOTICE_INVITE_JOIN_TEAM>();
    ASSERT_EQ(invitations.size(), 1u);
    const md::InviteJoinTeamMessage& message = invitations[0].message();
    EXPECT_EQ(message.inviteruid(), mate);
    // The leader may invite to a lower level than the player's own, but never to one the player
    // has not reached.
    EXPECT_GE(message.battlelevel(), 1);
    EXPECT_LE(message.battlelevel(), kBattleLevel);
    Pass(1);
    EXPECT_TRUE(client.Notices<md::CMD_NOTICE_INVITE_JOIN_TEAM>().empty());  // once a slot

    // The level's cost is read as an item id followed by an amount and is granted before the join,
    // so that a lack of it cannot be the reason for a refusal. A level may have no cost, and then
    // the list has no entries to index.
    const auto& cost = Configs::EliteEpisodeConfig().At(message.battlelevel()).Consumption;
    if (!cost.empty()) server.EditPlayer([&](Player& player) { player.Grant(cost[0], cost[1]); });
    md::JoinCustomTeam join;
    join.set_customteamid(message.customteamid());
    Call<md::CMD_JOIN_CUSTOM_TEAM>(join);
    ASSERT_EQ(client.status, 0);
    Pass(3);
    EXPECT_EQ(client.Notices<md::CMD_NOTICE_CUSTOM_TEAM_START_BATTLE>().size(), 1u);
}

// Compares the head pictures of seeded players with that of a fresh player. The set drops
// duplicates, so a size above 3 means at least four different pictures, not merely four players.
TEST_F(SocialStandinTest, SeededPlayersWearFacesOfTheirOwnAndNotTheNewcomers) {
    std::set<std::string> faces;
    std::string newcomer;
    server.Edit([&](World& world) {
        newcomer = world.FindPlayer(client.login.uid())->Role().headimg().headdata();
        for (Player* other : world.Players()) {
            if (other->IsSeeded()) faces.insert(other->Role().headimg().headdata());
        }
    });
    EXPECT_FALSE(faces.contains(newcomer));
    EXPECT_GT(faces.size(), 3u);
}

TEST_F(SocialStandinTest, AnInvitationNobodyTookLapsesAndNoneComesAfterARefusal) {
    const std::string mate = OnlineSeeded(true);
    Call<md::CMD_GET_CUSTOM_TEAM>();
    Pass(kInviteGap);
    ASSERT_EQ(client.Notices<md::CMD_NOTICE_INVITE_JOIN_TEAM>().size(), 1u);
    Pass(kInviteGap);  // the first lapsed, so its leader is free to ask again
    ASSERT_EQ(client.Notices<md::CMD_NOTICE_INVITE_JOIN_TEAM>().size(), 1u);

    // A refusal names the inviter and not the team. The flag asks for no further invitations,
    // which the last step of this test relies on.
    md::RefuseInvite refusal;
    refusal.set_inviteruid(mate);
    refusal.set_noinviteagain(true);
    Call<md::CMD_REFUSE_INVITE>(refusal);
    // The refusal also ends the seeded leader's team, so it does not go on leading a team that
    // nobody will join.
    server.Edit([&](World& world) { EXPECT_TRUE(teams::MembersLedBy(world, mate).empty()); });
    // The same wait brought a new invitation after the lapse above, so silence here comes from the
    // refusal and not from too short a wait.
    Pass(kInviteGap);
    EXPECT_TRUE(client.Notices<md::CMD_NOTICE_INVITE_JOIN_TEAM>().empty());
}

// One second after the first request there is no post; after 600 more there is exactly one card
// for a team and one for mentoring.
TEST_F(SocialStandinTest, SeededPlayersPostTeamAndMentoringRecruitmentsOnTheClock) {
    Call<md::CMD_GET_CUSTOM_TEAM>();
    Pass(1);
    EXPECT_TRUE(ChatOf(md::CHAT_TYPE_MEMBER_RECRUIT).empty());
    Pass(kInviteGap);
    const auto teams = ChatOf(md::CHAT_TYPE_MEMBER_RECRUIT);
    const auto masters = ChatOf(md::CHAT_RELATION_SHIP_RECRUIT);
    ASSERT_EQ(teams.size(), 1u);
    ASSERT_EQ(masters.size(), 1u);

    md::InviteJoinTeamMessage recruitment;
    // The body of a team card is itself a serialized invitation message, and its inviter has to be
    // the sender of the chat message around it.
    ASSERT_TRUE(recruitment.ParseFromString(teams[0].msgbody()));
    EXPECT_EQ(recruitment.inviteruid(), teams[0].fromuserid());
    server.Edit([&](World& world) {
        // The recruiter really leads a team, so far with itself as the one member; otherwise the
        // card would point to nothing that can be joined.
        EXPECT_THAT(teams::MembersLedBy(world, teams[0].fromuserid()), testing::ElementsAre(teams[0].fromuserid()));
        EXPECT_EQ(mentoring::SideOf(*world.FindPlayer(masters[0].fromuserid())), md::RELATION_TYPE_MENTOR);
    });

    // A later post leaves the team of the first open, since its card is still listed.
    Pass(kInviteGap);
    server.Edit([&](World& world) {
        EXPECT_THAT(teams::MembersLedBy(world, teams[0].fromuserid()), testing::ElementsAre(teams[0].fromuserid()));
    });
}

// A client lists the newest 50 cards and joins whatever team a card names, so a seeded recruiter's team stays open
// while one of its cards is listed, and no longer.
TEST_F(SocialStandinTest, EveryListedCardJoinsAndAHeldTeamIsLetGoOnceNoCardListsIt) {
    // Seconds between two looks at the channel. The first run makes 50 + 10 = 60 steps, or 14400
    // seconds, and has to gather more than 50 cards.
    constexpr int64_t kPostGap = 240;
    constexpr std::size_t kListed = 50, kRecruiters = 4;
    // Far above the fixture's 5, so that the level on whichever card is picked does not stand in
    // the way of the join.
    server.EditPlayer([](Player& player) { player.Role().set_battlelevel(100); });
    std::vector<md::ChatMessage> cards;
    // Collects cards after each step, because the notices of one step are not there to be read
    // after the next. The status is checked in each round, so a request that fails midway shows up
    // at its own step.
    const auto post = [&](int times) {
        for (int i = 0; i < times; ++i) {
            Pass(kPostGap);
            EXPECT_EQ(client.status, 0) << client.refusal;
            for (md::ChatMessage& card : ChatOf(md::CHAT_TYPE_MEMBER_RECRUIT)) cards.push_back(std::move(card));
        }
    };
    Call<md::CMD_GET_CUSTOM_TEAM>();
    post(static_cast<int>(kListed) + 10);
    ASSERT_GT(cards.size(), kListed);
    std::set<std::string> recruiters;
    for (const md::ChatMessage& card : cards) recruiters.insert(card.fromuserid());
    EXPECT_LE(recruiters.size(), kRecruiters) << "a few recruiters repost for their own teams";

    md::InviteJoinTeamMessage oldest;
    // The oldest card still among the newest 50. With 60 cards this is index 10, the eleventh
    // posted. The assertion above keeps the subtraction from wrapping and makes sure that at least
    // one older card has already dropped off the list.
    ASSERT_TRUE(oldest.ParseFromString(cards[cards.size() - kListed].msgbody()));
    md::JoinCustomTeam join;
    join.set_customteamid(oldest.customteamid());
    Call<md::CMD_JOIN_CUSTOM_TEAM>(join);
    ASSERT_EQ(client.status, 0) << client.refusal;

    // The joined recruiter posts no more, so its cards fall off the list; its team is let go and ends once left.
    post(static_cast<int>(kListed) + 1);
    server.Edit([&](World& world) {
        // Being let go and ending are two separate things: the leader is no longer held for its
        // cards, yet the team lives on with two members because the player is still in it.
        EXPECT_THAT(teams::HeldLeaders(world), testing::Not(testing::Contains(oldest.inviteruid())));
        EXPECT_EQ(teams::MembersLedBy(world, oldest.inviteruid()).size(), 2u);
    });
    md::CustomTeamMemberOperate quit;
    quit.set_operate(md::MEMBER_OPERATE_QUIT);
    Call<md::CMD_CUSTOM_TEAM_MEMBER_OPERATE>(quit);
    ASSERT_EQ(client.status, 0) << client.refusal;
    // Once the player quits, only the leader is left and no listed card holds the team any more,
    // so it ends.
    server.Edit([&](World& world) { EXPECT_TRUE(teams::MembersLedBy(world, oldest.inviteruid()).empty()); });
}

// A seeded leader's start after the player joined looks the level up: a team for a level that is no elite level must
// not fail every later request of the player.
TEST_F(SocialStandinTest, JoiningASeededTeamOfNoEliteLevelLeavesThePlayersRequestsWorking) {
    server.EditPlayer([](Player& player) { player.Role().set_battlelevel(100); });
    md::JoinCustomTeam join;
    // Founds the team directly in the world, for a seeded player whose battle level has no row in
    // the elite table. If there is no such player the id stays empty, and the assertion below
    // stops the test before it joins nothing.
    server.Edit([&](World& world) {
        for (Player* other : world.Players()) {
            const int level = other->Role().battlelevel();
            if (!other->IsSeeded() || Configs::EliteEpisodeConfig().Find(level)) continue;
            join.set_customteamid(teams::LeadTeam(*other, level));
            return;
        }
    });
    ASSERT_FALSE(join.customteamid().empty());
    Call<md::CMD_JOIN_CUSTOM_TEAM>(join);
    ASSERT_EQ(client.status, 0) << client.refusal;
    // Three seconds is the wait after which a seeded leader starts in the first invitation test.
    // Here the start comes due without a row for the level: the request has to succeed and no
    // battle may be announced.
    Pass(3);
    EXPECT_EQ(client.status, 0) << client.refusal;
    EXPECT_TRUE(client.Notices<md::CMD_NOTICE_CUSTOM_TEAM_START_BATTLE>().empty());
}

// A seeded recruiter keeps to the team its cards call mates to: it declines an invitation, and the inviter hears so.
TEST_F(SocialStandinTest, ASeededRecruiterDeclinesAnInvitation) {
    Call<md::CMD_GET_CUSTOM_TEAM>();
    Pass(kInviteGap);
    const auto cards = ChatOf(md::CHAT_TYPE_MEMBER_RECRUIT);
    ASSERT_EQ(cards.size(), 1u);
    const std::string recruiter = cards[0].fromuserid();
    // The invitation itself is accepted with status 0. The recruiter's answer comes later, as a
    // notice after the clock has moved on by three seconds.
    md::InviteJoinTeam invite;
    invite.set_inviteesuid(recruiter);
    invite.mutable_message()->set_battlelevel(1);
    Call<md::CMD_INVITE_JOIN_TEAM>(invite);
    ASSERT_EQ(client.status, 0) << client.refusal;
    Pass(3);
    EXPECT_EQ(client.Notices<md::CMD_NOTICE_REFUSE_INVITE>().size(), 1u);
    server.Edit([&](World& world) {
        // The recruiter still leads only itself, and the inviter's new team stays open with the
        // inviter alone in it.
        EXPECT_THAT(teams::MembersLedBy(world, recruiter), testing::ElementsAre(recruiter));
        EXPECT_THAT(teams::MembersLedBy(world, client.login.uid()), testing::ElementsAre(client.login.uid()));
    });
}

// Ids are handed out in turn, so a client could mark messages read before they are said, and fill its marks without
// end; a mark takes only for a message that the player's channels hold.
TEST_F(SocialStandinTest, OnlyAHeldMessageCanBeMarkedRead) {
    const std::string friendUid = OnlineSeeded(true);
    // Speaks for the friend straight in the world, so no second client is needed and the message
    // takes the next id in turn.
    auto say = [&](const std::string& text) {
        server.Edit([&](World& world) {
            chat::SayPrivately(*world.FindPlayer(friendUid), *world.FindPlayer(client.login.uid()), text);
        });
    };
    md::GetChatHistory history;
    history.set_chattype(md::CHAT_TYPE_FRIEND);
    // Fetches the history anew on each call, so the read mark it returns is the current one. It
    // finds a message by its text, which is why the two sentences must differ. A miss records a
    // failure and returns an empty message.
    auto said = [&](const std::string& text) {
        const md::GetChatHistoryRsp reply = Call<md::CMD_GET_CHAT_HISTORY>(history);
        for (const md::ChatMessage& message : reply.messagelist()) {
            if (message.msgbody() == text) return message;
        }
        ADD_FAILURE() << text;
        return md::ChatMessage();
    };
    say("第一句");
    // An id is one letter followed by a number, so "c41" gives 41. The loop below then marks c42
    // to c241, a range meant to take in the id of the next message before it is said.
    const int first = std::stoi(said("第一句").msgid().substr(1));
    md::ReadChatMessage early;
    early.set_chattype(md::CHAT_TYPE_FRIEND);
    for (int i = 1; i <= 200; ++i) early.add_msgids("c" + std::to_string(first + i));
    Call<md::CMD_READ_CHAT_MESSAGE>(early);
    // Ids that no channel holds are passed over without failing the request; what counts is that
    // the second message still arrives unread.
    EXPECT_EQ(client.status, 0);
    say("第二句");
    const md::ChatMessage second = said("第二句");
    EXPECT_FALSE(second.isread());

    md::ReadChatMessage read;
    read.set_chattype(md::CHAT_TYPE_FRIEND);
    read.add_msgids(second.msgid());
    Call<md::CMD_READ_CHAT_MESSAGE>(read);
    EXPECT_TRUE(said("第二句").isread());
    // Marking the second message leaves the first unread: a mark covers just the ids it names, not
    // whatever came before them.
    EXPECT_FALSE(said("第一句").isread());
}

// The character used takes three bytes in UTF-8, so the accepted body has 200 characters in 600
// bytes and the refused one 201 in 601. A cap on bytes would refuse both.
TEST_F(SocialStandinTest, AMessageIsCappedAtTwoHundredCharactersNotBytes) {
    md::SendChatMessage send;
    md::ChatMessage& message = *send.mutable_message();
    message.set_chattype(md::CHAT_TYPE_WORLD);
    std::string body;
    for (int i = 0; i < 200; ++i) body += "墙";
    // The order of the two cases matters: the one that is too long goes last, so the error code
    // checked after the loop is its own.
    for (const auto& [text, isSent] : {std::pair{body, true}, std::pair{body + "a", false}}) {
        message.set_msgbody(text);
        Call<md::CMD_SEND_CHAT_MESSAGE>(send);
        EXPECT_EQ(client.status == 0, isSent) << text.size() << " bytes";
    }
    EXPECT_EQ(client.status, Configs::ERROR_CODE_MAXIMUM_WORDS);
}

// Typed text cannot style or link anything for its readers: its brackets and bars come in full-width forms, which look
// the same. A share link is the game's own mark-up and reaches them as it was built.
TEST_F(SocialStandinTest, TypedMarkUpReachesOthersInertAndAShareLinkAsBuilt) {
    constexpr int kChip = 301'010'001;
    const std::string link = "<link=Chip|301010001><b><color=#4D4D4D>[普通头盔芯片]</color></b></link>";
    // The player must hold the chip that the link names before sharing it; the id here and the one
    // in the link have to stay the same.
    Give(kChip, 1);
    WireClient reader(server, "second device");
    Raise(server, reader.login.uid());
    // Sends one message and returns the body as the server echoed it, after checking that the
    // second client heard the same body. It looks for the body among those heard and does not
    // count them, since notices of earlier sends may still be in the reader's list.
    const auto say = [&](md::CHAT_TYPE type, md::CHAT_CONTENT content, const std::string& body) {
        md::SendChatMessage send;
        send.mutable_message()->set_chattype(type);
        send.mutable_message()->set_contenttype(content);
        send.mutable_message()->set_msgbody(body);
        const std::string echoed = Call<md::CMD_SEND_CHAT_MESSAGE>(send).message().msgbody();
        EXPECT_EQ(client.refusal, "");
        std::vector<std::string> heard;
        for (const auto& notice : reader.Notices<md::CMD_NOTICE_CHAT_MESSAGE>()) {
            if (notice.message().fromuserid() == client.login.uid()) heard.push_back(notice.message().msgbody());
        }
        EXPECT_THAT(heard, testing::Contains(echoed));
        return echoed;
    };
    // Only the angle brackets and the bar change; the equals sign, the slash, the spaces and the
    // letters stay as typed.
    EXPECT_EQ(say(md::CHAT_TYPE_WORLD, md::CHAT_CONTENT_UNKNOWN, "<color=red>x</color> a|b"),
              "＜color=red＞x＜/color＞ a｜b");
    // The same link is sent twice and only the content type differs. Without the type of a shared
    // item it counts as typed text and comes out as PlainText makes it; with that type it passes
    // unchanged.
    EXPECT_EQ(say(md::CHAT_TYPE_WORLD, md::CHAT_CONTENT_UNKNOWN, link), PlainText(link)) << "no link by its look";
    EXPECT_EQ(say(md::CHAT_TYPE_WORLD, md::CHAT_CONTENT_EQUIPMENT_CLIP, link), link);

    md::GetChatHistory history;
    history.set_chattype(md::CHAT_TYPE_WORLD);
    const auto kept = reader.Call<md::CMD_GET_CHAT_HISTORY>(history).messagelist();
    // Guards the indices below. The three sends are listed in reverse: 0 is the working link, 1
    // the link made plain and 2 the typed tags.
    ASSERT_GE(kept.size(), 3);
    EXPECT_EQ(kept[0].msgbody(), link) << "newest first";
    EXPECT_EQ(kept[2].msgbody(), "＜color=red＞x＜/color＞ a｜b");
}

// Fills in fields that the server must decide for itself, with another player's uid, a false name
// and a time of 1, and checks that neither the reply nor the invitee's notice repeats them.
TEST_F(SocialStandinTest, TheServerWritesTheSenderTheFightValueAndTheInviter) {
    const std::string other = OnlineSeeded(false);
    md::SendChatMessage send;
    md::ChatMessage& message = *send.mutable_message();
    message.set_chattype(md::CHAT_TYPE_WORLD);
    message.set_msgbody("大家好");
    message.set_fromuserid(other);
    message.mutable_fromroleinfo()->set_rolename("冒名者");
    message.set_sendtime(1);
    const auto said = Call<md::CMD_SEND_CHAT_MESSAGE>(send);
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(said.message().fromuserid(), client.login.uid());
    EXPECT_NE(said.message().fromroleinfo().rolename(), "冒名者");
    EXPECT_GT(said.message().sendtime(), 1);

    int64_t fight = 0;
    // Reads the true value from the player's role, to compare with the one the server writes over
    // the claimed 99999999.
    server.EditPlayer([&](Player& player) { fight = player.Role().bestfightvalue(); });
    message.set_chattype(md::CHAT_RELATION_SHIP_RECRUIT);
    message.set_msgbody(R"({"mentoringStatus":1,"bestFightValue":99999999})");
    const auto posted = Call<md::CMD_SEND_CHAT_MESSAGE>(send);
    ASSERT_EQ(client.status, 0);
    const auto body = nlohmann::json::parse(posted.message().msgbody());
    EXPECT_EQ(body.at("bestFightValue").get<int64_t>(), fight);
    // The claimed status of 1 is replaced too. This test binds the player to no master or
    // apprentice, so the status comes back as unknown.
    EXPECT_EQ(body.at("mentoringStatus").get<int>(), md::RELATION_TYPE_UNKNOWN);

    // An invitation that names someone else as the inviter reaches the invitee as the sender's own.
    WireClient invitee(server, "second device");
    Raise(server, invitee.login.uid());
    md::InviteJoinTeam invite;
    invite.set_inviteesuid(invitee.login.uid());
    invite.mutable_message()->set_battlelevel(1);
    invite.mutable_message()->set_inviteruid(other);
    invite.mutable_message()->set_invitername("冒名者");
    invite.mutable_message()->set_customteamid("t999");
    const auto invited = Call<md::CMD_INVITE_JOIN_TEAM>(invite);
    ASSERT_EQ(client.status, 0);
    const auto notices = invitee.Notices<md::CMD_NOTICE_INVITE_JOIN_TEAM>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].message().inviteruid(), client.login.uid());
    EXPECT_NE(notices[0].message().invitername(), "冒名者");
    // The team in the notice is the one the server gave in its reply, not the claimed "t999", so
    // the invitee can join by it.
    EXPECT_EQ(notices[0].message().customteamid(), invited.customteamid());
}

// An invitation tells the invitee whether the inviter is its master, its apprentice or neither.
TEST_F(SocialStandinTest, AnInvitationNamesWhatTheInviterIsToTheInvitee) {
    enum class Tie { None, InviterTeaches, InviteeTeaches };
    // Each row pairs a bond with the relation expected in the notice, seen from the invitee: if
    // the inviter teaches, the notice says mentor; if the invitee teaches, it says mentee.
    const struct {
        Tie tie;
        int relation;
    } cases[] = {{Tie::None, md::RELATION_TYPE_UNKNOWN},
                 {Tie::InviterTeaches, md::RELATION_TYPE_MENTOR},
                 {Tie::InviteeTeaches, md::RELATION_TYPE_MENTEE}};
    for (const auto& c : cases) {
        // The case number goes into the device names, such as "inviter 0", so each case has
        // players of its own and no bond or invitation carries over from the one before.
        WireClient inviter(server, "inviter " + std::to_string(static_cast<int>(c.tie)));
        WireClient invitee(server, "invitee " + std::to_string(static_cast<int>(c.tie)));
        Raise(server, inviter.login.uid());
        Raise(server, invitee.login.uid());
        server.Edit([&](World& world) {
            Player& from = *world.FindPlayer(inviter.login.uid());
            Player& to = *world.FindPlayer(invitee.login.uid());
            // The first argument of Bind is the mentor, so swapping the two players is what turns
            // the expected relation round.
            if (c.tie == Tie::InviterTeaches) mentoring::Bind(from, to);
            if (c.tie == Tie::InviteeTeaches) mentoring::Bind(to, from);
        });
        md::InviteJoinTeam invite;
        invite.set_inviteesuid(invitee.login.uid());
        invite.mutable_message()->set_battlelevel(1);
        inviter.Call<md::CMD_INVITE_JOIN_TEAM>(invite);
        ASSERT_EQ(inviter.status, 0);
        const auto notices = invitee.Notices<md::CMD_NOTICE_INVITE_JOIN_TEAM>();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].relationtype(), c.relation) << static_cast<int>(c.tie);
    }
}

// A refusal names its inviter; only the one invited may give it.
TEST_F(SocialStandinTest, OnlyAnInviteeRefusesAnInvitation) {
    WireClient invitee(server, "second device");
    WireClient stranger(server, "third device");
    Raise(server, invitee.login.uid());
    md::InviteJoinTeam invite;
    invite.set_inviteesuid(invitee.login.uid());
    invite.mutable_message()->set_battlelevel(1);
    Call<md::CMD_INVITE_JOIN_TEAM>(invite);
    ASSERT_EQ(client.status, 0);
    md::RefuseInvite refusal;
    refusal.set_inviteruid(client.login.uid());

    // A refusal from someone who was not invited is answered with status 0, but the inviter hears
    // nothing of it. The missing notice is the proof here, not the status.
    stranger.Call<md::CMD_REFUSE_INVITE>(refusal);
    EXPECT_EQ(stranger.status, 0);
    EXPECT_TRUE(client.Notices<md::CMD_NOTICE_REFUSE_INVITE>().empty());
    invitee.Call<md::CMD_REFUSE_INVITE>(refusal);
    const auto refused = client.Notices<md::CMD_NOTICE_REFUSE_INVITE>();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].uid(), invitee.login.uid());
    invitee.Call<md::CMD_REFUSE_INVITE>(refusal);
    // The inviter has sent no request since the first refusal, so that notice is still in its
    // list; a second one would make the count 2.
    EXPECT_EQ(client.Notices<md::CMD_NOTICE_REFUSE_INVITE>().size(), 1u) << "an invitation is answered once";
}

TEST_F(SocialStandinTest, APlayersTeamRecruitmentFoundsItsTeamReachesEveryoneAndWaitsAMinute) {
    // This client is not raised, so hearing the post shows that team recruitments do not depend on
    // the levels the fixture sets.
    WireClient reader(server, "second device");
    const auto post = [&](const std::string& body) {
        md::SendChatMessage send;
        send.mutable_message()->set_chattype(md::CHAT_TYPE_MEMBER_RECRUIT);
        send.mutable_message()->set_msgbody(body);
        return Call<md::CMD_SEND_CHAT_MESSAGE>(send);
    };
    md::InviteJoinTeamMessage claimed;
    claimed.set_battlelevel(kBattleLevel + 1);  // not yet reached
    claimed.set_inviteruid("someone else");
    claimed.set_invitername("冒名者");
    claimed.set_customteamid("t999");
    // Refused posts found no team and start no wait.
    for (const std::string& body : {std::string("not an invitation"), claimed.SerializeAsString()}) {
        post(body);
        EXPECT_NE(client.status, 0) << body;
    }
    server.Edit([&](World& world) { EXPECT_TRUE(teams::MembersLedBy(world, client.login.uid()).empty()); });

    claimed.set_battlelevel(kBattleLevel);
    // Sent at the same clock time as the refused posts, so its success shows that they started no
    // wait.
    const auto posted = post(claimed.SerializeAsString());
    ASSERT_EQ(client.status, 0);
    md::InviteJoinTeamMessage stored;
    ASSERT_TRUE(stored.ParseFromString(posted.message().msgbody()));
    EXPECT_EQ(stored.inviteruid(), client.login.uid());
    EXPECT_NE(stored.invitername(), "冒名者");
    EXPECT_EQ(stored.currentmembercount(), 1);
    server.Edit([&](World& world) {
        EXPECT_THAT(teams::MembersLedBy(world, client.login.uid()), testing::ElementsAre(client.login.uid()));
    });
    EXPECT_NE(stored.customteamid(), "t999");
    std::vector<md::ChatMessage> heard;
    for (const auto& notice : reader.Notices<md::CMD_NOTICE_CHAT_MESSAGE>()) {
        if (notice.message().chattype() == md::CHAT_TYPE_MEMBER_RECRUIT) heard.push_back(notice.message());
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].msgbody(), posted.message().msgbody());

    // The wait is checked on both sides of its edge: refused at 59 seconds, accepted at 60. That
    // the second attempt succeeds also shows that the refused one did not start the minute again.
    server.GetClock().Advance(59);
    post(claimed.SerializeAsString());
    EXPECT_NE(client.status, 0);
    server.GetClock().Advance(1);
    post(claimed.SerializeAsString());
    EXPECT_EQ(client.status, 0);
}

// The lobby shows a leader whom nobody has joined as in no team: another may invite it, and it may join.
TEST_F(SocialStandinTest, ALeaderWhomNobodyJoinedIsInvitedAndJoinsAnotherTeam) {
    md::InviteJoinTeamMessage recruitment;
    recruitment.set_battlelevel(kBattleLevel);
    md::SendChatMessage post;
    post.mutable_message()->set_chattype(md::CHAT_TYPE_MEMBER_RECRUIT);
    post.mutable_message()->set_msgbody(recruitment.SerializeAsString());
    const auto posted = Call<md::CMD_SEND_CHAT_MESSAGE>(post);
    ASSERT_EQ(client.status, 0);
    // The message sent as a request is overwritten with the stored one, because the team id is
    // known only from the server's reply.
    ASSERT_TRUE(recruitment.ParseFromString(posted.message().msgbody()));
    md::JoinCustomTeam join;
    join.set_customteamid(recruitment.customteamid());
    Call<md::CMD_JOIN_CUSTOM_TEAM>(join);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_ALREADY_IN_CUSTOM_TEAM) << "the player's own post";

    WireClient leader(server, "second device");
    Raise(server, leader.login.uid());
    md::InviteJoinTeam invite;
    invite.set_inviteesuid(client.login.uid());
    invite.mutable_message()->set_battlelevel(kBattleLevel);
    const auto invited = leader.Call<md::CMD_INVITE_JOIN_TEAM>(invite);
    ASSERT_EQ(leader.status, 0) << leader.refusal;
    join.set_customteamid(invited.customteamid());
    Call<md::CMD_JOIN_CUSTOM_TEAM>(join);
    ASSERT_EQ(client.status, 0) << client.refusal;
    server.Edit([&](World& world) {
        // Joining another team dissolves the player's own empty one, so nobody leads one team
        // while being a member of another.
        EXPECT_TRUE(teams::MembersLedBy(world, client.login.uid()).empty()) << "the post's team ended";
        EXPECT_THAT(teams::MembersLedBy(world, leader.login.uid()),
                    testing::UnorderedElementsAre(leader.login.uid(), client.login.uid()));
    });
}

// A draw's featured hero can be shared from its card before it is won: a hero not held is shared without stars.
TEST_F(SocialStandinTest, AHeroIsSharedAtItsOwnStarsOrWithoutStarsWhenNotHeld) {
    constexpr int kHeld = 90100101, kNotHeld = 90100201;
    int stars = 0;
    server.EditPlayer([&](Player& player) {
        // Removes the hero whether or not the player began with it, so the cases without stars do
        // not depend on the starting roster.
        MapErase(HeroesOf(player).mutable_herodatamap(), kNotHeld);
        stars = MapGet(HeroesOf(player).herodatamap(), kHeld).level();
    });
    // Each row is a hero id, the stars claimed and whether the message should go out. Both numbers
    // are 64 bits wide so that the last row can hold 90100201 + 4294967296 = 4385067497. Cut to 32
    // bits this is 90100201 again, which the third row accepts at 0 stars, so only a check on the
    // full number refuses it.
    const struct {
        int64_t hero;
        int64_t stars;
        bool sent;
    } kCases[] = {
        {kHeld, stars, true},
        {kHeld, stars + 1, false},
        {kNotHeld, 0, true},
        {kNotHeld, 1, false},
        {301010001, 0, false},                      // a chip, not a hero
        {kNotHeld + (int64_t{1} << 32), 0, false},  // past an int, it would cut down to a hero
    };
    for (const auto& shared : kCases) {
        server.GetClock().Advance(1);
        md::SendChatMessage send;
        send.mutable_message()->set_chattype(md::CHAT_TYPE_WORLD);
        send.mutable_message()->set_contenttype(md::CHAT_CONTENT_EQUIPMENT_HERO);
        // The body follows the form of a share link, with the hero id and the stars between the
        // bars; the shown name is the same in each case.
        send.mutable_message()->set_msgbody(
            fmt::format("<link=Role|{}|{}><b><color=#FFFFFF>[英雄]</color></b></link>", shared.hero, shared.stars));
        Call<md::CMD_SEND_CHAT_MESSAGE>(send);
        EXPECT_EQ(client.status == 0, shared.sent) << shared.hero << " at " << shared.stars << ": " << client.refusal;
    }
}

TEST_F(SocialStandinTest, FreeSeededPlayersFoundSmallGuildsOfTheirOwnOnce) {
    server.Edit([](World& world) {
        // Marks where the new guilds begin. The loop reads ids from this index onward and so
        // relies on guilds being listed in the order they were founded.
        const std::size_t before = guild::GuildIds(world).size();
        guild::FoundSmallGuilds(world);
        const std::vector<std::string> ids = guild::GuildIds(world);
        ASSERT_GT(ids.size(), before);
        for (std::size_t i = before; i < ids.size(); ++i) {
            const md::Clan clan = guild::ListedClan(world, ids[i]);
            EXPECT_EQ(clan.applytype(), md::CLAN_APPLY_APPROVAL);
            // A new guild has its founder as the one member, and the tie must hold both ways: the
            // guild lists the player, and the player's role carries the guild's id.
            const std::vector<std::string> members = guild::MemberUids(world, ids[i]);
            ASSERT_EQ(members.size(), 1u);
            Player& founder = *world.FindPlayer(members.front());
            EXPECT_TRUE(founder.IsSeeded());
            EXPECT_EQ(founder.Role().clanid(), ids[i]);
        }
        // Those who have founded one are no longer free.
        guild::FoundSmallGuilds(world);
        // The second call finds no free founders left, so the number of guilds stays as it was
        // after the first.
        EXPECT_EQ(guild::GuildIds(world).size(), ids.size());
    });
}

}  // namespace
}  // namespace wk::standin
