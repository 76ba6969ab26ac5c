#include <gmock/gmock.h>

#include <array>
#include <map>
#include <ranges>
#include <set>

#include "battle/data/battle_character_data.h"
#include "config/enums/month_card.h"
#include "core/ports.h"
#include "engine/text/plain_text.h"
#include "engine/ui/text.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/session/cmdpkg.pb.h"
#include "proto/social/ctl_custom_team.pb.h"
#include "social/team/lobby_team_manager.h"
#include "social/team/team_views.h"
#include "standin/features/chat.h"
#include "standin/features/friends.h"
#include "standin/features/mentoring.h"
#include "standin/features/month_cards.h"
#include "standin/features/teams.h"
#include "tests/support/client_test.h"
#include "tools/drive/gallery/social_players.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kLifelong = Configs::MONTH_CARD_FOREVER;

md::CustomTeam TeamOf(const std::string& leader, const std::vector<std::string>& members) {
    // The leader is not added to the members by itself; a caller who wants that lists the uid. The
    // members' map keys stay unset, so what is tested rests on the uid inside each value.
    md::CustomTeam team;
    team.set_teamid("t1");
    team.set_teamleaderuid(leader);
    for (const std::string& uid : members) team.add_customteammembers()->mutable_value()->set_uid(uid);
    return team;
}

TEST(Team, ALeaderAloneIsNoTeamButAMemberAloneIs) {
    // What counts is a member other than the leader: "a" leading {"a"} is no team, while "a"
    // leading {"b"} is one even though the leader is absent from the list.
    const struct {
        std::optional<md::CustomTeam> team;
        bool hasTeam;
    } cases[] = {{std::nullopt, false},
                 {TeamOf("a", {}), false},
                 {TeamOf("a", {"a"}), false},
                 {TeamOf("a", {"b"}), true},
                 {TeamOf("a", {"a", "b"}), true}};
    for (const auto& [team, hasTeam] : cases) {
        EXPECT_EQ(LobbyTeamManager::HasTeam(team), hasTeam) << (team ? team->DebugString() : "none");
    }
    // These members made a team in the last case, so the cleared id alone turns the answer to
    // false.
    md::CustomTeam nameless = TeamOf("a", {"a", "b"});
    nameless.clear_teamid();
    EXPECT_FALSE(LobbyTeamManager::HasTeam(nameless));
}

// Adds ways to get a teammate from either side: InviteMate makes the player the leader, while
// InvitationFrom lets a seeded player lead and invite them.
class TeamTest : public LobbyTest {
protected:
    static LobbyTeamManager& Teams() { return LobbyTeamManager::Instance(); }
    /// A seeded player who can play the veteran's elite levels.
    std::string SeededMate() {
        std::string uid;
        Server().EditPlayer([&](standin::Player& player) {
            for (standin::Player* other : player.GetWorld().Players()) {
                // The loop does not stop at a match, so the last suitable player wins; with no
                // match the uid stays empty. Level 8 is the level that the tests play.
                if (other->IsSeeded() && other->Role().battlelevel() >= 8) uid = other->Uid();
            }
        });
        return uid;
    }
    /// Invites a seeded player to a team of level 8 and waits until they join; their uid.
    std::string InviteMate() {
        driver.Open(WindowModel::EliteInviteMemberView, {8});
        driver.Advance(0.3f);
        driver.Tap("btnInvite");
        // HasTeam stays false while the player is alone in the new team, so this waits for the
        // mate's joining and not just for the founding.
        driver.WaitUntil("the mate", [] { return LobbyTeamManager::Instance().HasTeam(); });
        // The player's own uid is the first in the list and the mate's the last. The wait above
        // ensures that there are two.
        return Teams().GetTeamMemberUids().back();
    }
    // Changes the server as well as building the notice, because accepting works only if the team
    // exists there. The leader must be a player of the world, as the lookup is dereferenced
    // unchecked.
    md::NoticeInviteJoinTeam InvitationFrom(const std::string& leader, int level) {
        md::NoticeInviteJoinTeam notice;
        Server().Edit([&](standin::World& world) {
            standin::Player& inviter = *world.FindPlayer(leader);
            standin::teams::FormTeam(inviter, inviter, level);  // the team that the invitation founded
            *notice.mutable_inviterroleinfo() = inviter.Role();
        });
        notice.mutable_message()->set_battlelevel(level);
        return notice;
    }
};

TEST_F(TeamTest, AnInvitedSeededPlayerJoinsAndTheWindowCloses) {
    driver.Open(WindowModel::EliteInviteMemberView, {8});
    driver.Advance(0.3f);
    driver.Tap("btnInvite");
    driver.Advance(0.3f);
    // The invitation has founded the team on the server, but nobody has joined yet, so the two
    // checks differ and the list holds the player alone.
    EXPECT_TRUE(Teams().HasTeamInServer());
    EXPECT_FALSE(Teams().HasTeam());
    EXPECT_EQ(Teams().GetTeamMemberUids(), std::vector{ports::Uid()});

    // The join comes a few whole seconds of the stand-in's clock later, and its notice lasts a second: wait on it.
    driver.WaitUntil("the mate", [] { return LobbyTeamManager::Instance().HasTeam(); });
    driver.WaitForClosed(WindowModel::EliteInviteMemberView);
    EXPECT_TRUE(Teams().IsLeader(ports::Uid()));
    ASSERT_EQ(Teams().GetTeamMemberUids().size(), 2u);
    const std::string mate = Teams().GetTeamMemberUids().back();
    driver.Advance(0.3f);
    // Checks that the mate's role has arrived before the next line reads the name from it.
    ASSERT_NE(Teams().GetTeamMemberRoleInfo(mate), nullptr);
    EXPECT_TRUE(driver.Shows(Teams().GetTeamMemberRoleInfo(mate)->rolename() + "加入了队伍"));

    // Another invitation now finds the team full; kicking the mate leaves the leader alone.
    bool kicked = false;
    // A status of 0 is success, so the flag stays false both on a refusal and when no answer
    // comes.
    Teams().CustomTeamMemberOperateReq(md::MEMBER_OPERATE_KICK, mate, 8,
                                       {this, [&](int status) { kicked = status == 0; }});
    driver.Advance(0.3f);
    EXPECT_TRUE(kicked);
    EXPECT_FALSE(Teams().HasTeam());
}

// The toasts about a mate name it as it was typed: its mark-up neither styles the toast nor hides from it.
TEST_F(TeamTest, TheToastsAboutAMateShowItsNameAsTyped) {
    const std::string shown = PlainText(kMarkedName);
    // Wraps a notice as the server would, with the command in the head and the serialized notice
    // as the body. Sending it raw lets the test choose the name without playing out a real refusal
    // or kick.
    const auto push = [this](md::CMD_NOTICE id, const google::protobuf::Message& notice) {
        cmdpkg::CmdPacket packet;
        packet.mutable_head()->set_cmd(id);
        packet.set_body(notice.SerializeAsString());
        Server().SendRaw(packet.SerializeAsString());
        driver.Advance(0.3f);
    };
    md::NoticeRefuseInvite refused;
    refused.set_username(kMarkedName);
    push(md::CMD_NOTICE_REFUSE_INVITE, refused);
    EXPECT_TRUE(driver.Shows(shown + "拒绝了您的邀请"));

    // Renames all the seeded players before the invitation goes out, so it does not matter which
    // of them the window offers first.
    Server().Edit([](standin::World& world) {
        for (standin::Player* other : world.Players()) {
            if (other->IsSeeded()) other->Role().set_rolename(kMarkedName);
        }
    });
    InviteMate();
    driver.Advance(0.3f);
    EXPECT_TRUE(driver.Shows(shown + "加入了队伍"));
    // Here the player is the one removed, so this notice is pushed by hand too; its name is that
    // of whoever did the kicking.
    md::NoticeKickMember kicked;
    kicked.set_username(kMarkedName);
    push(md::CMD_NOTICE_KICK_MEMBER, kicked);
    EXPECT_TRUE(driver.Shows("您被" + shown + "请离了队伍"));
}

// The elite start and the leaving before a cast or a stake go on only when the server's success came with its reply.
TEST_F(TeamTest, AnOperationWhoseAnswerDoesNotDecodeIsNoSuccess) {
    driver.ExpectError("response 解析失败");
    const std::string mate = InviteMate();
    // Injected after the mate has joined, so that it spoils the answer to the kick below. The
    // request itself reaches the server, and only its reply cannot be read.
    Server().Inject({standin::Fault::Kind::Garble, md::CMD_CUSTOM_TEAM_MEMBER_OPERATE});
    // Optional, so that no answer yet can be told from an answer with any status, 0 included.
    std::optional<int> status;
    Teams().CustomTeamMemberOperateReq(md::MEMBER_OPERATE_KICK, mate, 8, {this, [&](int answer) { status = answer; }});
    driver.WaitUntil("the answer", [&] { return status.has_value(); });
    EXPECT_EQ(status, kStatusUndecoded);
}

// A kick tapped while the leader's dissolve is on its way would name a team that is ending.
TEST_F(TeamTest, NoSecondOperationIsSentWhileOneIsOnItsWay) {
    const std::string mate = InviteMate();
    // Holding the first answer back for a second keeps that operation under way while the next one
    // is asked for.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_CUSTOM_TEAM_MEMBER_OPERATE, .seconds = 1});
    std::vector<int> statuses;
    // Both operations report to the same list, so its order shows which of them was answered
    // first.
    const Delegate<int> note{this, [&](int status) { statuses.push_back(status); }};
    // The player leads this team, so quitting dissolves it.
    Teams().CustomTeamMemberOperateReq(md::MEMBER_OPERATE_QUIT, ports::Uid(), 8, note);
    Teams().CustomTeamMemberOperateReq(md::MEMBER_OPERATE_KICK, mate, 8, note);
    // No time has passed since the two calls, so this one status is the kick's, refused at once by
    // the client; the delayed answer to the quit comes second.
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_NE(statuses.front(), 0) << "the kick was not sent";
    driver.WaitUntil("the dissolve", [&] { return statuses.size() == 2; });
    EXPECT_EQ(statuses.back(), 0);
    // One handled request confirms that the kick never left the client.
    EXPECT_EQ(Server().TimesHandled(md::CMD_CUSTOM_TEAM_MEMBER_OPERATE), 1);
    EXPECT_FALSE(Teams().HasTeamInServer());
}

TEST_F(TeamTest, ATeamBattleNamesTheMateFromTheTeamAndThePlayerFromTheirOwnData) {
    const std::string mate = InviteMate();
    driver.Advance(0.3f);
    // A profile change of the player's own reaches the team's map too.
    md::NoticeCustomTeamRoleChange notice;
    // The name and the guild differ from the player's own, so the checks below would notice if the
    // battle read them from the team's map.
    notice.set_uid(ports::Uid());
    notice.mutable_roleinfo()->mutable_roleinfo()->mutable_roleinfo()->set_rolename("Someone else");
    notice.mutable_roleinfo()->set_clanname("Another guild");
    cmdpkg::CmdPacket packet;
    packet.mutable_head()->set_cmd(md::CMD_NOTICE_CUSTOM_TEAM_ROLE_CHANGE);
    packet.set_body(notice.SerializeAsString());
    Server().SendRaw(packet.SerializeAsString());
    driver.Advance(0.3f);
    // Without this the test could pass merely because the notice never reached the map.
    ASSERT_TRUE(Teams().TeamRoleInfos().contains(ports::Uid()));

    // Called here and again at the end, so that the battle records made in between stay within
    // this test.
    BattleCharacterDataMgr::OnDestroy();
    for (const std::string& uid : {ports::Uid(), mate}) {
        // The link carries nothing but the uid, so names, guilds and roles have to be looked up by
        // the code under test.
        md::CommonPlayerBattleLinkData link;
        link.set_uid(uid);
        LobbyBattleLevelManager::SetAllBattleNeedAttributes(BattleMode::TeamElite, link);
    }
    const BattleCharacterData& own = *BattleCharacterDataMgr::GetBattleCharacterData(ports::Uid());
    EXPECT_EQ(own.name, LobbyPlayerDataManager::Instance().Name());
    EXPECT_NE(own.clanName, "Another guild");
    const BattleCharacterData& other = *BattleCharacterDataMgr::GetBattleCharacterData(mate);
    // The mate's name comes from the team's map, the very source that must not be used for the
    // player.
    EXPECT_EQ(other.name, Teams().TeamRoleInfos().at(mate).roleinfo().roleinfo().rolename());
    ASSERT_NE(other.roleInfo, nullptr);
    // Someone the team does not hold has no role, whatever the record held before.
    BattleCharacterData& stranger = *BattleCharacterDataMgr::GetBattleCharacterData("stranger");
    // Plants the mate's role in the stranger's record, so that the null checked below must come
    // from clearing it and not from a record that was empty all along.
    stranger.roleInfo = other.roleInfo;
    md::CommonPlayerBattleLinkData link;
    link.set_uid("stranger");
    LobbyBattleLevelManager::SetAllBattleNeedAttributes(BattleMode::TeamElite, link);
    EXPECT_EQ(stranger.roleInfo, nullptr);
    BattleCharacterDataMgr::OnDestroy();
}

TEST_F(TeamTest, AnAcceptedInvitationJoinsTheTeamAndTheCountdownRefuses) {
    const std::string leader = SeededMate();
    driver.Open(WindowModel::EliteInviteNoticePop, {InvitationFrom(leader, 8)});
    driver.Advance(0.3f);
    driver.Tap("btnAccept");
    // Waits on HasTeam because the client learns of the joined team after the tap, not with it.
    driver.WaitUntil("the join", [] { return LobbyTeamManager::Instance().HasTeam(); });
    EXPECT_EQ(Teams().GetTeamLeaderUid(), leader);
    EXPECT_FALSE(Teams().IsLeader(ports::Uid()));

    // Leaving, then letting the next invitation run out.
    Teams().CustomTeamMemberOperateReq(md::MEMBER_OPERATE_QUIT, ports::Uid(), 8);
    // The player has to be out of the first team before the second invitation arrives, or its end
    // could not be told from the old state.
    driver.WaitUntil("the quit", [] { return !LobbyTeamManager::Instance().HasTeamInServer(); });
    driver.Open(WindowModel::EliteInviteNoticePop, {InvitationFrom(leader, 8)});
    // Nothing is tapped here: 16 seconds are enough for the countdown to run out, which closes the
    // pop-up and refuses for the player.
    driver.Advance(16);
    driver.WaitForClosed(WindowModel::EliteInviteNoticePop);
    EXPECT_FALSE(Teams().HasTeamInServer());
    // The single refusal is the countdown's; the accepted invitation sent none.
    EXPECT_EQ(Server().TimesHandled(md::CMD_REFUSE_INVITE), 1);
}

TEST_F(TeamTest, TheInvitationWindowsOpenedWithoutTheirArgumentsSendNothingForThem) {
    // A level that is no number keeps the last one, and says so.
    EliteInviteMemberView::battleLevel = 8;
    driver.ExpectError("关卡参数不是数字");
    // "八" means eight but is not read as a number. The 8 checked below is the value assigned
    // above, which the failed read leaves in place.
    driver.Open(WindowModel::EliteInviteMemberView, {"八"});
    driver.Advance(0.3f);
    EXPECT_EQ(EliteInviteMemberView::battleLevel, 8);
    // The invitation is built from the same static level, so it must show the kept value too.
    EXPECT_EQ(EliteInviteMemberView::Invitation().battlelevel(), 8);
    UIManager::CloseWindow(WindowModel::EliteInviteMemberView);
    driver.WaitForClosed(WindowModel::EliteInviteMemberView);

    // A pop-up without a notice closes on either answer and tells the server nothing.
    for (const char* answer : {"btnAccept", "btnRefuse"}) {
        // Opened with no arguments at all, so the pop-up has no team to join and no inviter to
        // refuse.
        driver.Open(WindowModel::EliteInviteNoticePop);
        driver.Advance(0.3f);
        driver.Tap(answer);
        driver.WaitForClosed(WindowModel::EliteInviteNoticePop);
    }
    driver.Advance(0.3f);
    // Both counts are checked after the two rounds, with a pause first so that a late request
    // would still be seen.
    EXPECT_EQ(Server().TimesHandled(md::CMD_JOIN_CUSTOM_TEAM), 0);
    EXPECT_EQ(Server().TimesHandled(md::CMD_REFUSE_INVITE), 0);
}

TEST_F(TeamTest, ARecruitmentCardJoinsItsTeamAndClosesTheChat) {
    const std::string leader = SeededMate();
    // The recruiter's post goes in on the server's side before the chat opens, so the card is
    // there to be tapped.
    Server().Edit([&](standin::World& world) { standin::chat::Recruit(*world.FindPlayer(leader), 8, "来人"); });
    driver.Open(WindowModel::ChatMainView, {4});
    driver.Advance(0.3f);
    driver.Tap("精英模式—第8关");  // anywhere on the card
    driver.WaitForClosed(WindowModel::ChatMainView);
    driver.WaitUntil("the team", [] { return LobbyTeamManager::Instance().HasTeam(); });
    // The leader is the recruiter, which shows that the card's own team was joined and no new one
    // was founded.
    EXPECT_EQ(Teams().GetTeamLeaderUid(), leader);
}

TEST_F(TeamTest, ARecruitmentPostWaitsAMinuteOnlyOnceTheServerTookIt) {
    using View = EliteInviteMemberView;
    // The wait is kept in a static map that outlives the window, so one left by an earlier post
    // would block this one.
    View::timeDic.erase(View::kRecruitKey);
    // Reads the button's text anew at each call, since the countdown keeps changing it.
    const auto label = [this] { return driver.TextOf("Win/hor/btnPublicInvite/textPublicInvite"); };
    // Level 999 is not unlocked, so the post is turned down.
    driver.Open(WindowModel::EliteInviteMemberView, {999});
    driver.Advance(0.3f);
    driver.ExpectError("当前关卡尚未解锁");
    driver.Tap("btnPublicInvite");
    driver.Advance(0.6f);
    // A post that was turned down must start no wait: the label has no countdown and the map has
    // no entry.
    EXPECT_EQ(label(), "发布招募");
    EXPECT_FALSE(View::timeDic.contains(View::kRecruitKey));
    UIManager::CloseWindow(WindowModel::EliteInviteMemberView);
    driver.WaitForClosed(WindowModel::EliteInviteMemberView);

    driver.Open(WindowModel::EliteInviteMemberView, {8});
    driver.Advance(0.3f);
    driver.Tap("btnPublicInvite");
    driver.Tap("btnPublicInvite");  // before the answer: still one post
    // The countdown in the label begins with the server's answer. From here on it is the wait, and
    // no longer the pending request, that holds the button back.
    driver.WaitUntil("the wait", [&] { return label().starts_with("发布招募("); });
    driver.Tap("btnPublicInvite");
    driver.Advance(1);
    // Of the three taps at level 8 one became a post: the second fell before the answer and the
    // third during the wait.
    EXPECT_EQ(Server().TimesHandled(md::CMD_SEND_CHAT_MESSAGE), 1);
    EXPECT_THAT(label(), testing::StartsWith("发布招募("));
}

TEST_F(TeamTest, AFreshRecommendationClearsTheRefusalsLeftOnItsRows) {
    std::string recommended;
    // Asks for the same list that the window shows, to learn the uid of a player who will stand on
    // a row. A failed reply or an empty list leaves the uid empty, and the assertion below stops
    // the test.
    Teams().GetRecommendPlayerReq(8, {this, [&](const Reply<md::GetRecommendPlayerRsp>& reply) {
                                          if (reply && !reply->playerlist().empty())
                                              recommended = reply->playerlist(0).rolebaseinfo().roleinfo().uid();
                                      }});
    driver.Advance(0.3f);
    ASSERT_FALSE(recommended.empty());
    // Planted before the window opens, as if left by an earlier invitation, so that its
    // recommendation has something to clear.
    EliteInviteMemberView::statusErrorDesc[recommended] = "上次的拒绝";

    driver.Open(WindowModel::EliteInviteMemberView, {8});
    driver.Advance(0.3f);
    // Checked both in the map and on the screen, since a row might still show a text whose entry
    // has gone.
    EXPECT_FALSE(EliteInviteMemberView::statusErrorDesc.contains(recommended));
    EXPECT_FALSE(driver.Shows("上次的拒绝"));
}

TEST_F(TeamTest, APlayerWhoIsAwayCannotBeInvited) {
    std::string absent;
    // A newly created player whom nothing here brings online, so to the server they are away.
    Server().Edit([&](standin::World& world) { absent = world.CreatePlayer(1, 1).Uid(); });
    driver.ExpectError("InviteJoinTeam refused");
    bool refused = false;
    // A refusal reaches the callback as a reply that tests false, which is what sets the flag.
    Teams().InviteJoinTeamReq(absent, EliteInviteMemberView::Invitation(),
                              {this, [&](const Reply<md::InviteJoinTeamRsp>& reply) { refused = !reply; }}, false);
    driver.Advance(0.3f);
    EXPECT_TRUE(refused);
    // A successful invitation founds the team on the server; a refused one must leave none behind.
    EXPECT_FALSE(Teams().HasTeamInServer());
}

// The friend tab offers inviting every online friend; one who has not passed the level is refused, and the row says so.
TEST_F(TeamTest, AFriendShortOfTheLevelIsInvitedAndItsRowShowsTheRefusal) {
    std::string name;
    Server().EditPlayer([&](standin::Player& player) {
        for (standin::Player* other : player.GetWorld().Players()) {
            // Takes the first seeded player who is online, and the return further down ends the
            // search after one friend. If nobody fits, the name stays empty and the assertion
            // fails.
            if (!other->IsSeeded() || !standin::friends::IsOnline(*other)) continue;
            standin::friends::Befriend(player, *other);
            // One short of the level 8 that the window is opened with.
            other->Role().set_battlelevel(7);
            name = other->Role().rolename();
            return;
        }
    });
    ASSERT_FALSE(name.empty());
    driver.Open(WindowModel::EliteInviteMemberView, {8});
    driver.Advance(0.3f);
    driver.Tap("toggleFriend");
    // The recommended rows have a button of the same name, so the tap must wait until the friend's
    // row is there.
    driver.WaitForText(name);
    driver.ExpectError("InviteJoinTeam refused");
    driver.Tap("btnInvite");
    driver.WaitForText("对方尚未解锁该关卡");
    EXPECT_FALSE(Teams().HasTeamInServer());
}

TEST_F(TeamTest, PlayersFromAnotherServerShowTheirServer) {
    const int ours = ports::SelectedServerId();
    // Ensures that the player's server cannot be mistaken for 0, which stands for no server in the
    // cases below.
    ASSERT_GE(ours, 1);
    // If the player is on server 1, the other is 2 and the name becomes
    // "北境游侠<color=red><size=44>(2服)</size></color>". The same server and 0 both leave the name
    // bare.
    const std::string suffixed = "北境游侠<color=red><size=44>(" + std::to_string(ours + 1) + "服)</size></color>";
    EXPECT_EQ(EliteInviteMemberView::NameWithServer("北境游侠", ours + 1), suffixed);
    EXPECT_EQ(EliteInviteMemberView::NameWithServer("北境游侠", ours), "北境游侠");
    EXPECT_EQ(EliteInviteMemberView::NameWithServer("北境游侠", 0), "北境游侠");

    // The rows first shown on each tab are moved to another server, to none, and to ours.
    std::map<std::string, std::string> uidOf;
    Server().EditPlayer([&](standin::Player& player) {
        // Gives the player friends, without whom the friend tab would have no rows.
        drive::MakeSocialCircle(player);
        for (standin::Player* other : player.GetWorld().Players()) {
            // Keyed by name because a row shows no uid; this relies on the seeded players having
            // different names.
            if (other->IsSeeded()) uidOf[other->Role().rolename()] = other->Uid();
        }
    });
    // Opens and closes the window at each call, so a second call shows what the server holds by
    // then. The null toggle stays on the tab that opens first.
    const auto shownRows = [&](const char* toggle) {
        driver.Open(WindowModel::EliteInviteMemberView, {2});
        driver.Advance(0.3f);
        if (toggle) driver.Tap(toggle);
        driver.Advance(0.5f);
        std::vector<std::pair<std::string, std::string>> rows;  // name, text
        for (const std::string& text : driver.TextsIn("Win/ScrollView")) {
            for (const auto& [name, uid] : uidOf) {
                // Compares the beginning only, because a server's suffix may follow the name.
                if (text.starts_with(name)) rows.emplace_back(name, text);
            }
        }
        UIManager::CloseWindow(WindowModel::EliteInviteMemberView);
        driver.Advance(0.3f);
        return rows;
    };
    // The cast gives both elements the type const char*, without which the list's type could not
    // be deduced from a bare nullptr.
    for (const char* toggle : {static_cast<const char*>(nullptr), "toggleFriend"}) {
        const std::string tab = toggle ? toggle : "recommended";
        const auto before = shownRows(toggle);
        // Three rows are needed, one for each server assigned below.
        ASSERT_GE(before.size(), 3u) << tab;
        std::map<std::string, int> serverOf;
        Server().Edit([&](standin::World& world) {
            for (int server : {ours + 1, 0, ours}) {
                // The map's size serves as the index and grows by one each round: row 0 moves to
                // ours + 1, row 1 to no server and row 2 to ours. It is read before the insertion,
                // and the names must differ for it to advance.
                const std::string& name = before.at(serverOf.size()).first;
                world.FindPlayer(uidOf.at(name))->User().set_servergroupid(server);
                serverOf[name] = server;
            }
        });
        for (const auto& [name, text] : shownRows(toggle)) {
            // Rows that were not moved are skipped, since their server is not known here.
            if (serverOf.contains(name))
                EXPECT_EQ(text, EliteInviteMemberView::NameWithServer(name, serverOf[name])) << tab;
        }
    }
    // At least one such request shows that the window asks the server for user data while it fills
    // its rows.
    EXPECT_GE(Server().TimesHandled(md::CMD_GET_USER_INFO), 1);

    md::NoticeInviteJoinTeam notice = InvitationFrom(SeededMate(), 8);
    // The pop-up takes the server from the notice itself, so no player has to be moved for this
    // check.
    notice.set_inviterserverid(ours + 1);
    driver.Open(WindowModel::EliteInviteNoticePop, {notice});
    driver.Advance(0.3f);
    EXPECT_EQ(driver.TextsIn("Win/Item/textName"),
              std::vector{EliteInviteMemberView::NameWithServer(notice.inviterroleinfo().rolename(), ours + 1)});
}

/// On every tab a name takes its colour from the player's role record: the lifelong card's yellow, or white.
TEST_F(TeamTest, EachTabColoursANameByItsPlayersLifelongCard) {
    std::map<std::string, std::string> uidOf;  // by name
    Server().EditPlayer([&](standin::Player& player) {
        drive::MakeSocialCircle(player);
        // Two apprentices past the friends and the applicants, without the card.
        int apprentices = 0;
        for (standin::Player* other : drive::Neighbours(player, 20) | std::views::drop(10)) {
            // Players who hold the card are passed over, so the mentoring tab has two rows and at
            // least one of them stays white after the grant below.
            if (apprentices < 2 && !standin::month_cards::Holds(*other, kLifelong)) {
                standin::mentoring::Bind(player, *other);
                ++apprentices;
            }
        }
        for (standin::Player* other : player.GetWorld().Players()) {
            if (other->IsSeeded()) uidOf[other->Role().rolename()] = other->Uid();
        }
    });
    // Asks the server afresh at each call, so a card granted in between counts.
    const auto holds = [&](const std::string& name) {
        bool held = false;
        Server().Edit([&](standin::World& world) {
            held = standin::month_cards::Holds(*world.FindPlayer(uidOf.at(name)), kLifelong);
        });
        return held;
    };
    // The seeded player whose name a row shows, and the row's colour.
    const auto shownRows = [&](const char* toggle) {
        driver.Open(WindowModel::EliteInviteMemberView, {2});
        driver.Advance(0.3f);
        if (toggle) driver.Tap(toggle);
        driver.Advance(0.5f);
        std::vector<std::pair<std::string, Color>> rows;
        // Goes through the name labels and not just their texts, because the colour is read from
        // the label's text component.
        for (const Ref<Node>& label : drive::FindTargets("ScrollView/textName")) {
            const std::string text = drive::LabelOf(*label);
            for (const auto& [name, uid] : uidOf) {
                if (text.starts_with(name)) rows.emplace_back(name, label->Get<Text>()->color);
            }
        }
        UIManager::CloseWindow(WindowModel::EliteInviteMemberView);
        driver.Advance(0.3f);
        return rows;
    };
    // In bytes this is 255, 235, 4: 235 / 255 = 0.92157 and 4 / 255 = 0.01569.
    const Color yellow{1, 0.92156863f, 0.015686275f, 1};
    for (const char* toggle : {static_cast<const char*>(nullptr), "toggleFriend", "toggleMentoring"}) {
        const std::string tab = toggle ? toggle : "recommended";
        // The first row's player holds the card, and another does not, so that the tab shows both colours.
        const auto before = shownRows(toggle);
        // One row for each colour is the least that can show the difference.
        ASSERT_GE(before.size(), 2u) << tab;
        Server().Edit([&](standin::World& world) {
            standin::Player& first = *world.FindPlayer(uidOf.at(before.front().first));
            // Granted only where it is missing, so that a player who already holds the card does
            // not receive it again.
            if (!standin::month_cards::Holds(first, kLifelong)) first.Grant(kLifelong, 1);
        });
        // Evaluated after the grant; if everyone on the tab held the card, white would go
        // untested.
        ASSERT_TRUE(std::ranges::any_of(before, [&](const auto& row) { return !holds(row.first); })) << tab;
        // Opens the tab again, because the rows seen before were coloured before the card was
        // granted.
        for (const auto& [name, color] : shownRows(toggle)) {
            const Color expected = holds(name) ? yellow : Color::kWhite;
            // Compared with a tolerance because these are floats; the alpha is left out.
            EXPECT_NEAR(color.r, expected.r, 1e-3) << tab << " " << name;
            EXPECT_NEAR(color.g, expected.g, 1e-3) << tab << " " << name;
            EXPECT_NEAR(color.b, expected.b, 1e-3) << tab << " " << name;
        }
    }
}

TEST_F(TeamTest, ALoginForgetsTheTeam) {
    const std::string leader = SeededMate();
    driver.Open(WindowModel::EliteInviteNoticePop, {InvitationFrom(leader, 8)});
    driver.Advance(0.3f);
    driver.Tap("btnAccept");
    // The team must be there before the logout, or the checks at the end would hold without
    // anything being forgotten.
    driver.WaitUntil("the join", [] { return LobbyTeamManager::Instance().HasTeam(); });
    // Returning to the login window logs this line as an error, so it has to be announced
    // beforehand.
    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    // The manager is a singleton and survives the return to the login window, so both the team and
    // the roles of its members have to be cleared explicitly.
    EXPECT_FALSE(Teams().HasTeamInServer());
    EXPECT_TRUE(Teams().TeamRoleInfos().empty());
}

}  // namespace
}  // namespace wk
