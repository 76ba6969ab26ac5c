/*
 * Exercises the client's guild, guild boss and guild war code at two levels: plain tests feed
 * hand-built server messages straight into data objects, while fixture tests drive the running
 * client against a test server in the same process. A fixture test typically refreshes the guild,
 * sets the server's clock or player, awaits a manager request, then compares client state, items,
 * red dots and the number of commands the server handled. The managers are singletons, so helpers
 * and tests look at the same live state. Expected errors and injected faults must be registered
 * before the request they concern. GuildWarTest builds on GuildTest by jumping to a weekday, since
 * the war alternates days of preparation and battle.
 */
#include <gmock/gmock.h>

#include <set>

#include "config/enums/advertise_id.h"
#include "config/enums/guild_rules.h"
#include "config/enums/item_type.h"
#include "config/enums/skill_attribute.h"
#include "config/enums/task_behavior.h"
#include "config/tables/clan_boss.h"
#include "config/tables/clan_pvp_rank.h"
#include "config/tables/global_base_config.h"
#include "config/tables/task_list.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "proto/social/ctl_mail.pb.h"
#include "social/guild/guild_manager.h"
#include "social/guild/guild_war_manager.h"
#include "standin/clock.h"
#include "standin/events.h"
#include "standin/features/guild.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// These shortcuts read the singletons afresh at each call, so an expression such as
// MyGuild().guildName() shows the state after the latest reply. MyGuildId() returns a reference to
// the player's own stored id, and an empty string there means that the player is in no guild.
GuildManager& Guilds() { return GuildManager::Instance(); }
GuildBaseInfoData& MyGuild() { return Guilds().GetMyGuildBaseInfo(); }
const std::string& MyGuildId() { return LobbyPlayerDataManager::Instance().GetGuildUID(); }

// Pins the arithmetic of the boss condition: value per layer times layers, with the layers held
// between 0 and the row's stack, and 0 when the attribute or the boss does not match.
TEST(GuildBossBuff, CountsLayersUpToTheStackAndOnlyForItsAttribute) {
    // Boss 9002 gets two rows on purpose. The cases below expect 1.0 for the second row's
    // attribute and 0 for the first row's, so the later row is the one in force for a boss listed
    // twice.
    AddRows(
        Configs::ClanBoss(),
        {{.ID = 90,
          .BossID = 9001,
          .Buff = {1, ToInt(ESkillAttribute::RoleActRate)},
          .BuffValue = 0.25f,
          .BuffStack = 5},
         {.ID = 91,
          .BossID = 9002,
          .Buff = {1, ToInt(ESkillAttribute::RoleActRate)},
          .BuffValue = 0.1f,
          .BuffStack = 3},
         {.ID = 92, .BossID = 9002, .Buff = {1, ToInt(ESkillAttribute::RoleCrit)}, .BuffValue = 0.5f, .BuffStack = 3}});
    struct Case {
        int boss, layers, attribute;
        float rate;
    };
    // For boss 9001, 7 layers are cut to the stack of 5, giving 5 * 0.25 = 1.25, while 3 layers
    // give 0.75 and -1 counts as none. For boss 9002, 2 layers give 2 * 0.5 = 1.0. Boss 7 has no
    // row, so its rate is 0 rather than an error.
    for (const Case& c :
         {Case{9001, 7, 2004, 1.25f}, Case{9001, 3, 2004, 0.75f}, Case{9001, -1, 2004, 0}, Case{9001, 3, 2005, 0},
          Case{9002, 2, 2005, 1.0f}, Case{9002, 2, 2004, 0}, Case{7, 1, 2004, 0}}) {
        EXPECT_FLOAT_EQ(GuildManager::GetGuildBossCondition(c.boss, c.layers, c.attribute), c.rate)
            << c.boss << " " << c.layers << " " << c.attribute;
    }
}

// An absent submessage means "unchanged", not "zero": the second reply lowers the challenge count
// from 2 to 1 but carries no enhancement, and the layers must still read 3/5.
TEST(GuildBossState, AReplyWithoutTheBuffKeepsTheBuffShown) {
    md::GetClanBossBattleRsp reply;
    reply.set_remainchgnum(2);
    reply.mutable_enhancement()->set_currlayer(3);
    reply.mutable_enhancement()->set_maxlayer(5);
    GuildBossBattleData boss;
    boss.UpdateInfoWithSrvMsg(reply);
    reply.clear_enhancement();
    reply.set_remainchgnum(1);
    boss.UpdateInfoWithSrvMsg(reply);
    md::ClanBossBattleEnhRsp enhanced;
    // The enhancement's own reply says that 0 enhancements are left. That alone must turn
    // IsCanEnhance off, although the stack still has room at 3 of 5 layers.
    enhanced.set_enhancementnum(0);
    boss.UpdateEnhanceInfoWithSrvMsg(enhanced);
    EXPECT_EQ(boss.RemainChallengeCount(), 1);
    EXPECT_EQ(boss.GetBuffLayersStr(), "3/5");
    EXPECT_FALSE(boss.IsCanEnhance());
}

TEST(GuildBadges, AreFoundOnlyByAWholeDecimalId) {
    EXPECT_THAT(GuildManager::GetGuildIconById("3"), testing::HasSubstr("badge_3"));
    // "3x" and "x3" would pass for 3 in a lenient parser, so the whole string has to be digits.
    // "999" is well formed but names no badge. Both kinds of failure yield an empty path.
    for (const char* bad : {"", "3x", "x3", "999"}) EXPECT_EQ(GuildManager::GetGuildIconById(bad), "") << bad;
}

// Joining time and server time are both in seconds. The check reads ServerManager's time, so the
// test moves that value and needs no waiting.
TEST(GuildMembership, OpensAfterAFullDay) {
    md::Clan clan;
    clan.set_level(3);
    md::ClanMember& me = *clan.add_members();
    // The player's own uid is what makes this entry the self member; the membership checks below
    // rest on that record.
    me.set_uid(LobbyPlayerDataManager::Instance().Uid());
    me.set_jointime(1'000'000);
    GuildBaseInfoData guild;
    guild.UpdateBaseInfoWithMsg(clan);
    // At exactly the constant's distance from joining the membership is still closed, and at 86400
    // seconds, one full day, it is open. The two assertions hold together only if the constant is
    // below 86400.
    ServerManager::SetServerTime(1'000'000 + GuildEnum::kDayOfMembership);
    EXPECT_FALSE(guild.IsJoinOver24Hours());
    ServerManager::SetServerTime(1'000'000 + 86400);
    EXPECT_TRUE(guild.IsJoinOver24Hours());
    EXPECT_TRUE(guild.IsGetOpenWelfareCondition());

    // A listing carries no members and says nothing about the player's own record.
    md::Clan listed = clan;
    listed.clear_members();
    guild.UpdateBaseInfoWithMsg(listed);
    EXPECT_TRUE(guild.SelfMemberInfo().has_value());
}

// Three entries arrive and one is counted: the second has a player but no bargain, the third a
// bargain but no player. Dropping them keeps the total and the record list in step with what can
// be displayed.
TEST(GuildWelfare, SkipsBargainsThatLackTheirPlayerOrTheirAmount) {
    md::GetClanWealBargainListRsp reply;
    md::ClanWealBargainItem& whole = *reply.add_list();
    whole.mutable_roleinfo()->set_uid("a");
    whole.mutable_roleinfo()->set_rolename("阿甲");
    whole.mutable_bargainevent()->set_num(12);
    // This incomplete entry carries the player's own uid, so it also checks that a bargain without
    // an amount does not mark the player as having bargained today.
    reply.add_list()->mutable_roleinfo()->set_uid(LobbyPlayerDataManager::Instance().Uid());
    reply.add_list()->mutable_bargainevent()->set_num(30);
    GuildWelfareData welfare;
    welfare.UpdateAllBargainInfoWithSrvMsg(reply);
    // The count is asserted fatally because the next line indexes the first record.
    ASSERT_EQ(welfare.GetTotalTimes(), 1);
    EXPECT_EQ(welfare.GetBargainRecordList()[0]->PlayerName(), "阿甲");
    EXPECT_FALSE(welfare.IsBargain());
}

/// The veteran belongs to a strong seeded guild, joined two days ago.
class GuildTest : public LobbyTest {
protected:
    // Awaits the whole guild update, so that a test's next line can read the guild, its donations
    // and its counts without waiting for them separately.
    void Refresh() { driver.Await(Guilds().UpdateGuildInfo()); }

    /// Leaves the seeded guild and lets the cool-down pass.
    void LeaveGuild() {
        // The refresh comes first so that the quit starts from a loaded guild. A failed ASSERT in
        // this helper ends only the helper, not the calling test, which would then go on with the
        // player still in the guild.
        Refresh();
        ASSERT_TRUE(driver.Await(Guilds().ReqQuitGuildAsync(MyGuildId())));
        driver.Advance(0.2f);
        // Eight hours pass on the server's clock only; the client is not run for that time.
        // Without the jump the cool-down after quitting would still stand in the way of creating
        // or joining a guild.
        Server().GetClock().Advance(8 * 3600);
    }
};

TEST_F(GuildTest, TheFirstRefreshLoadsTheGuildAndItsOpenFeatures) {
    // No Refresh() here: the test waits for the load that the lobby starts by itself. A name that
    // is not empty is the sign that the guild's base info has arrived.
    driver.WaitUntil("the guild", [] { return !MyGuild().guildName().empty(); });
    EXPECT_EQ(MyGuild().GuildUID(), MyGuildId());
    EXPECT_TRUE(MyGuild().IsJoinOver24Hours());
    EXPECT_GE(MyGuild().guildLevel(), 3);
    // A boss level id above 0 shows that the boss reply, which comes separately from the guild's
    // base info, is in. The red dots below are only meaningful after that.
    driver.WaitUntil("the boss", [] { return Guilds().GetGuildData().guildBossBattleData().GetBossLevelId() > 0; });
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_Boss_Challenge), 3);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_Welfare), 1);
}

// Walks through a guild's first minutes: a refused creation, a paid one, then one of two
// applicants approved. Each stage relies on the state left by the one before.
TEST_F(GuildTest, ACreatedGuildTakesItsCostAndItsCaptainApprovesAnApplicant) {
    LeaveGuild();
    CreateGuildData form;
    form.GuildName = "守夜人";
    form.GuildDeclaration = "一起守城";
    form.ApplyType = md::CLAN_APPLY_APPROVAL;
    form.GuildBadgeIcon = "2";

    driver.ExpectError("CreateClan refused");
    CreateGuildData marked = form;
    // A name with markup characters is refused by the server, so the request does go out and logs
    // an error. The copy leaves the valid form untouched for the second attempt.
    marked.GuildName = "<link=x|y|>";
    EXPECT_FALSE(driver.Await(Guilds().ReqCreateGuildAsync(marked)));
    EXPECT_TRUE(MyGuildId().empty());

    // The balance is read after the refusal and before the accepted creation, so the difference of
    // 500 belongs to the accepted one alone.
    const int64_t diamonds = ports::ItemCount(ToInt(EItemType::Diamond));
    ASSERT_TRUE(driver.Await(Guilds().ReqCreateGuildAsync(form)));
    driver.Advance(0.2f);
    EXPECT_EQ(ports::ItemCount(ToInt(EItemType::Diamond)), diamonds - 500);
    EXPECT_EQ(MyGuild().guildName(), "守夜人");
    EXPECT_EQ(MyGuild().captainUid(), LobbyPlayerDataManager::Instance().Uid());
    ASSERT_EQ(MyGuild().applyListUIDs().size(), 2u);

    const auto applicants = driver.Await(GuildManager::ReqGetGuildWaitApplyListAsync(MyGuildId()));
    ASSERT_TRUE(applicants.has_value());
    const std::string applicant = applicants->front().userInfo->UID();
    // A denial tapped while the approval is on its way is not sent: the applicant is no longer waiting.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_HANDLE_CLAN_APPLY, .seconds = 1});
    // A request starts running when it is called, not when it is awaited. The approval is
    // therefore already on its way, held for a second by the injected delay, when the denial on
    // the next line is turned down.
    const auto approval = Guilds().ReqHandleGuildApplyAsync(applicant, true);
    EXPECT_FALSE(driver.Await(Guilds().ReqHandleGuildApplyAsync(applicant, false)));
    ASSERT_TRUE(driver.Await(approval));
    EXPECT_EQ(Server().TimesHandled(md::CMD_HANDLE_CLAN_APPLY), 1);
    driver.Advance(0.2f);
    // The new guild had the captain alone and two applicants; one approval moves one of them over,
    // which makes two members and one applicant still waiting.
    EXPECT_EQ(MyGuild().memberCount(), 2);
    EXPECT_EQ(MyGuild().applyListUIDs().size(), 1u);
    // The member count comes with the guild's base info, but the entries themselves do not, so the
    // list has to be loaded before the applicant can be looked up by uid.
    driver.Await(MyGuild().InitMemberListAsync());
    EXPECT_TRUE(MyGuild().GetGuildMemberInfoDataByUID(applicant));
}

// The window sends the notice as typed and whatever diamonds are held; the refusal says why and the window keeps what
// was typed.
TEST_F(GuildTest, TheCreateWindowSendsWhatIsTypedAndStaysOpenWithTheRefusal) {
    struct Case {
        const char* notice;
        bool shortOfCost;
        const char* refusal;
    };
    // The notice's case first: the other drains the diamonds.
    const Case cases[] = {{"<color=red>", false, "公告含有不允许的字符"}, {"", true, "创建公会所需的钻石不足"}};
    LeaveGuild();
    driver.ExpectError("CreateClan refused");
    for (const auto& [notice, shortOfCost, refusal] : cases) {
        if (shortOfCost) {
            Server().EditPlayer([](standin::Player& player) {
                const int diamond = ToInt(EItemType::Diamond);
                // Leaves exactly one diamond: with 800 held it takes 799. The edit is made on the
                // server, whose count decides the refusal.
                player.Take(diamond, static_cast<int>(player.Count(diamond)) - 1);
            });
        }
        driver.Open(WindowModel::CreateGuildView);
        driver.Advance(0.3f);
        driver.Type("nameInput", "守夜人");
        driver.Type("sloganInput", notice);
        driver.Tap("createBtn");
        // The refusal's text is the signal that the reply has arrived. Only then does it mean
        // anything that the window is still open, the name still shown and the guild id still
        // empty.
        driver.WaitForText(refusal);
        EXPECT_TRUE(driver.IsOpen(WindowModel::CreateGuildView)) << refusal;
        EXPECT_TRUE(driver.Shows("守夜人")) << refusal;
        EXPECT_TRUE(MyGuildId().empty()) << refusal;
        // The window is closed and its closing awaited, so that the second case opens a fresh one
        // instead of typing into fields filled by the first.
        UIManager::CloseWindow(WindowModel::CreateGuildView);
        driver.WaitForClosed(WindowModel::CreateGuildView);
    }
}

TEST_F(GuildTest, AnApplicantIsAnsweredOnlyFromInsideAGuild) {
    LeaveGuild();
    // Nothing goes to the server, which would refuse it and have the refusal logged.
    EXPECT_FALSE(driver.Await(Guilds().ReqHandleGuildApplyAsync("someone", true)));
}

TEST_F(GuildTest, JoiningAnOpenGuildStoresItAtOnce) {
    LeaveGuild();
    // After leaving, the boss's red dot must be out. Otherwise the state of the old guild could be
    // mistaken for that of the guild joined below.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_Boss_Challenge), 0);
    // An empty search text with the free apply type lists guilds that take members without
    // approval, which is why the application below ends in membership at once.
    const auto found = driver.Await(Guilds().ReqSerchGuildListAsync("", md::CLAN_APPLY_FREE, 1));
    ASSERT_TRUE(found.has_value());
    const GuildInfoPtr target = found->front();
    // A guild taken from a search has no members loaded. The assertions after joining therefore
    // prove that the client fetched the guild's own data and did not reuse the listing.
    EXPECT_TRUE(target->GetAllMemberInfos().empty());
    bool joined = false;
    EventDispatcher::Add(kGuildJoinSuccNotice, [&joined] { joined = true; });

    ASSERT_TRUE(driver.Await(Guilds().ReqApplyJoinGuildAsync(target->GuildUID(), false)));
    driver.WaitUntil("the joined notice", [&joined] { return joined; });
    driver.Advance(0.5f);
    EXPECT_EQ(MyGuildId(), target->GuildUID());
    EXPECT_EQ(MyGuild().guildName(), target->guildName());
    ASSERT_TRUE(MyGuild().SelfMemberInfo().has_value());
    // The membership has only just begun, so the features that open after a day stay closed,
    // unlike in the seeded guild.
    EXPECT_FALSE(MyGuild().IsJoinOver24Hours());
}

// A guild founded while a join is on its way would only be refused: the player is in the joined one by then.
TEST_F(GuildTest, NoGuildIsFoundedWhileAJoinIsOnItsWay) {
    LeaveGuild();
    const auto found = driver.Await(Guilds().ReqSerchGuildListAsync("", md::CLAN_APPLY_FREE, 1));
    ASSERT_TRUE(found.has_value());
    const std::string target = found->front()->GuildUID();
    CreateGuildData form;
    form.GuildName = "守夜人";
    form.ApplyType = md::CLAN_APPLY_APPROVAL;
    form.GuildBadgeIcon = "2";

    // The two-second delay keeps the first join unanswered while a creation and a second join are
    // tried. Both must return false without being sent, which the command counts at the end
    // confirm: no creation and a single join.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_APPLY_JOIN_CLAN, .seconds = 2});
    auto joining = Guilds().ReqApplyJoinGuildAsync(target, false);
    EXPECT_FALSE(driver.Await(Guilds().ReqCreateGuildAsync(form)));
    EXPECT_FALSE(driver.Await(Guilds().ReqApplyJoinGuildAsync(target, false)));
    ASSERT_TRUE(driver.Await(std::move(joining)));
    EXPECT_EQ(Server().TimesHandled(md::CMD_CREATE_CLAN), 0);
    EXPECT_EQ(Server().TimesHandled(md::CMD_APPLY_JOIN_CLAN), 1);
    EXPECT_EQ(MyGuildId(), target);
}

// A join that lands while the create window loads comes before its listener: the window finds the member at its show.
TEST_F(GuildTest, AMemberFoundsNothingAndTheCreateWindowClosesOnAMember) {
    Refresh();
    // Even an empty form is enough here: membership alone stops the request, and the count at the
    // end shows that the server saw no creation at all.
    EXPECT_FALSE(driver.Await(Guilds().ReqCreateGuildAsync(CreateGuildData{})));
    UIManager::OpenWindow(WindowModel::CreateGuildView);
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CreateGuildView));
    EXPECT_EQ(Server().TimesHandled(md::CMD_CREATE_CLAN), 0);
}

// The guild's windows stay open until the quit's reply, and what they send for the guild meanwhile would be refused.
TEST_F(GuildTest, TheGuildWindowsSendNothingForTheGuildWhileAQuitIsOnItsWay) {
    Refresh();
    // Sums how often the server handled the five guild commands tried below. The total is compared
    // with its value before the quit, because the refresh may already have sent some of them.
    const auto handled = [this] {
        int count = 0;
        for (const md::CMD id : {md::CMD_GET_CLAN_WEAL_BARGAIN_LIST, md::CMD_CLAN_WEAL_BARGAIN, md::CMD_CLAN_WEAL_BUY,
                                 md::CMD_DONATE_CLAN_ACTIVE_VAL, md::CMD_GET_CLAN_EVENT_HISTORY})
            count += Server().TimesHandled(id);
        return count;
    };
    const int before = handled();
    // The quit must be in flight for the whole series, so it is delayed by two seconds and started
    // before the five requests. Its own success is checked last, to show that the guild was still
    // being left while they were turned down.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_QUIT_CLAN, .seconds = 2});
    auto quitting = Guilds().ReqQuitGuildAsync(MyGuildId());
    EXPECT_FALSE(driver.Await(Guilds().ReqGetGuildBargainListAsync()));
    EXPECT_FALSE(driver.Await(Guilds().ReqGuildWealBargainAsync()));
    EXPECT_FALSE(driver.Await(Guilds().ReqGuildWealBuyAsync()));
    EXPECT_FALSE(driver.Await(Guilds().ReqDonateGuildAsync(ToInt(EItemType::Coin), 1, false)));
    EXPECT_FALSE(driver.Await(Guilds().ReqGetClanEventHistoryAsync(MyGuildId())));
    ASSERT_TRUE(driver.Await(std::move(quitting)));
    EXPECT_EQ(handled(), before);
}

// A page refused as the quit goes out is not asked again, nor is a load begun while the quit is on its way: either
// would name a guild that the player is leaving.
TEST_F(GuildTest, TheMemberListAsksNothingWhileAQuitIsOnItsWay) {
    Refresh();
    const int pages = Server().TimesHandled(md::CMD_GET_CLAN_MEMBER_LIST);
    // The order decides the case: the member list's page is refused first, then the quit goes out
    // before the load could ask again. The second load, begun during the quit, covers the other
    // half of the rule.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_CLAN_MEMBER_LIST});
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_QUIT_CLAN, .seconds = 2});
    driver.ExpectError("GetClanMemberList refused");
    auto loading = MyGuild().InitMemberListAsync();
    auto quitting = Guilds().ReqQuitGuildAsync(MyGuildId());
    driver.Await(std::move(loading));
    driver.Await(MyGuild().InitMemberListAsync());
    // The count stays the same although a page was asked for and refused, so a request answered by
    // an injected refusal is not counted as handled. A retry or a second load that did reach the
    // server would raise it.
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_CLAN_MEMBER_LIST), pages);
    EXPECT_TRUE(driver.Await(std::move(quitting)));
}

TEST_F(GuildTest, AnAdvertsSkipOfATaskIsNotSentAgainWhileItIsOnItsWay) {
    constexpr int kBoxTask = 7;
    Refresh();
    TaskManager& tasks = TaskManager::Instance();
    ASSERT_TRUE(driver.Await(tasks.ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_CLAN)));
    // The list is kept in a local because the iterator found below points into it and is used
    // after the search.
    const auto list = tasks.TaskInfo().GetTaskListByType(md::TASK_SYSTEM_TYPE_CLAN);
    // Picks a task that is still open and whose row does not carry the value 7 in PointsOrNot. A
    // completed task would make the skip fail for a reason of its own.
    const auto open = std::ranges::find_if(list, [](const TaskPtr& task) {
        return !task->IsTaskComplete() &&
               Configs::TaskList().At(static_cast<int>(task->TaskId())).PointsOrNot != kBoxTask;
    });
    ASSERT_NE(open, list.end());
    const int64_t id = (*open)->TaskId();
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_AD_TASK_REWARD, .seconds = 2});
    auto skip = TaskManager::ReqGetAdTaskRewardAsync(md::TASK_SYSTEM_TYPE_CLAN, id, Configs::ADVERTISE_ID_CLANMISSION);
    // The second skip is identical to the first, same type, task and advert, and has to be
    // answered with false on the client while the first still waits for its delayed reply.
    EXPECT_FALSE(driver.Await(
        TaskManager::ReqGetAdTaskRewardAsync(md::TASK_SYSTEM_TYPE_CLAN, id, Configs::ADVERTISE_ID_CLANMISSION)));
    EXPECT_TRUE(driver.Await(std::move(skip)));
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_AD_TASK_REWARD), 1);
}

// Two overlapping loads fill one list. Appending both results without care would give duplicates,
// and letting them cancel each other would leave gaps.
TEST_F(GuildTest, TwoMemberLoadsAtOnceListEveryMemberOnce) {
    Refresh();
    auto first = MyGuild().InitMemberListAsync();
    auto second = MyGuild().InitMemberListAsync();
    driver.Await(std::move(first));
    driver.Await(std::move(second));
    std::set<std::string> uids;
    for (const GuildMemberPtr& member : MyGuild().GetAllMemberInfos()) uids.insert(member->GetUID());
    // A set as large as the list proves that no uid appears twice, and a size equal to memberCount
    // proves that none is absent. Either check alone would let one of the two mistakes through.
    EXPECT_EQ(uids.size(), MyGuild().GetAllMemberInfos().size());
    EXPECT_EQ(static_cast<int>(uids.size()), MyGuild().memberCount());
    EXPECT_TRUE(MyGuild().GetAllMemberInfos().front()->IsMySelf());
}

TEST_F(GuildTest, AReturnToLoginForgetsTheGuild) {
    Refresh();
    // Confirms that there is something to forget. Without it the checks below would also pass on a
    // guild that was never loaded.
    ASSERT_FALSE(MyGuild().guildName().empty());
    // The assertions follow directly, with no time given to the client, so the managers have to
    // clear their data inside the event's handlers and not on a later frame.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_TRUE(MyGuild().guildName().empty());
    EXPECT_FALSE(MyGuild().SelfMemberInfo().has_value());
    EXPECT_EQ(Guilds().GetGuildData().guildBossBattleData().GetBossLevelId(), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_Boss_Challenge), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_Welfare), 0);
}

TEST_F(GuildTest, AReturnToLoginForgetsTheGuildWar) {
    Refresh();
    GuildWarManager& wars = GuildWarManager::Instance();
    driver.Await(wars.GetClanBattleInfo());
    // The same guard as for the guild: the war's own clan and its routes must be loaded before the
    // event, or clearing them would prove nothing.
    ASSERT_TRUE(wars.GetGuildWarData().m_myClan.has_value());
    ASSERT_FALSE(wars.GetGuildWarData().m_myRoutineDatasDic.empty());
    EventDispatcher::Fire(kOnBackToLogIn);
    const GuildWarData& war = wars.GetGuildWarData();
    EXPECT_FALSE(war.m_myClan.has_value());
    EXPECT_FALSE(war.m_enemyClan.has_value());
    EXPECT_FALSE(war.m_clanBattleMemberInfo.has_value());
    EXPECT_TRUE(war.m_myRoutineDatasDic.empty());
    EXPECT_EQ(war.m_curWeekNum, 0);
}

TEST_F(GuildTest, ADonationTappedAgainBeforeItsReplyCameIsNotSentAgain) {
    Refresh();
    const GuildDonateData& donations = Guilds().GetGuildData().GetGuildDonateData();
    const int left = donations.RemainDonateCount();
    // Two donations for items are made below, so at least two must be left at the start.
    ASSERT_GT(left, 1);
    const auto& cost = *donations.CostPropData();
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_DONATE_CLAN_ACTIVE_VAL, .seconds = 2});
    // The returned task is dropped on purpose; the request runs on without it, and its end is seen
    // by the reward window opening.
    Guilds().ReqDonateGuildAsync(cost.propID, cost.count, false);
    EXPECT_FALSE(driver.Await(Guilds().ReqDonateGuildAsync(cost.propID, cost.count, false)));
    driver.WaitFor(WindowModel::CommonRewardView, 5);
    EXPECT_EQ(Server().TimesHandled(md::CMD_DONATE_CLAN_ACTIVE_VAL), 1);
    // Two taps but one donation: the count falls by one and the server handled one command.
    EXPECT_EQ(donations.RemainDonateCount(), left - 1);
    // Answered, the donation is over, and the next one goes.
    ASSERT_TRUE(driver.Await(Guilds().ReqDonateGuildAsync(cost.propID, cost.count, false)));
    EXPECT_EQ(donations.RemainDonateCount(), left - 2);

    // An advert's donation is held apart: one for items does not hold it, a second one for an advert does.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_DONATE_CLAN_ACTIVE_VAL, .seconds = 2});
    // A donation for an advert names no item and no count, hence the zeros. The flag keeps it
    // apart from donations for items, and IsDonatingForAdvert() stays true until its reply is in.
    Guilds().ReqDonateGuildAsync(0, 0, true);
    EXPECT_TRUE(Guilds().IsDonatingForAdvert());
    EXPECT_FALSE(driver.Await(Guilds().ReqDonateGuildAsync(0, 0, true)));
    driver.WaitUntil("the advert's donation", [] { return !Guilds().IsDonatingForAdvert(); });
    // Three in total: two for items and one for the advert. The two attempts turned down on the
    // client left no trace at the server.
    EXPECT_EQ(Server().TimesHandled(md::CMD_DONATE_CLAN_ACTIVE_VAL), 3);
    EXPECT_EQ(donations.AdRemainDonateTimes(), 0);
}

// The garbled reply's donation counted on the server: the window reads the counts again rather than offer it.
TEST_F(GuildTest, ADonationWhoseReplyWasLostReadsTheCountsAgain) {
    Refresh();
    const GuildDonateData& donations = Guilds().GetGuildData().GetGuildDonateData();
    const int left = donations.RemainDonateCount();
    ASSERT_GT(left, 0);
    // The real window is used, because reading the counts again after an unreadable reply is the
    // window's doing.
    driver.Open(WindowModel::GuildDonateView);
    driver.Advance(0.3f);
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_DONATE_CLAN_ACTIVE_VAL});
    driver.ExpectError("DonateClanActiveVal response");
    driver.Tap("content/donateBtn");
    // The donation's own reply could not be read, so the count can only fall to left - 1 through a
    // new reading from the server.
    driver.WaitUntil("the counts read again", [&] { return donations.RemainDonateCount() == left - 1; });
    // One handled command shows that the garbled donation did take effect at the server and that
    // the client did not send it a second time.
    EXPECT_EQ(Server().TimesHandled(md::CMD_DONATE_CLAN_ACTIVE_VAL), 1);
}

TEST_F(GuildTest, DonationsWelfareAndTheBuffCountOncePerDay) {
    Refresh();
    GuildData& data = Guilds().GetGuildData();
    const int left = data.GetGuildDonateData().RemainDonateCount();
    ASSERT_GT(left, 0);
    const auto& cost = *data.GetGuildDonateData().CostPropData();
    ASSERT_TRUE(driver.Await(Guilds().ReqDonateGuildAsync(cost.propID, cost.count, false)));
    EXPECT_EQ(data.GetGuildDonateData().RemainDonateCount(), left - 1);
    ASSERT_TRUE(driver.Await(Guilds().ReqDonateGuildAsync(0, 0, true)));
    EXPECT_EQ(data.GetGuildDonateData().AdRemainDonateTimes(), 0);

    // The total is taken before the player's bargain and compared after the list is read again,
    // which proves that the server recorded the bargain and not just that the client set its flag.
    const int before = data.guildWelfareData().GetTotalTimes();
    ASSERT_TRUE(driver.Await(Guilds().ReqGuildWealBargainAsync()));
    EXPECT_TRUE(data.guildWelfareData().IsBargain());
    ASSERT_TRUE(driver.Await(Guilds().ReqGetGuildBargainListAsync()));
    EXPECT_EQ(data.guildWelfareData().GetTotalTimes(), before + 1);
    ASSERT_TRUE(driver.Await(Guilds().ReqGuildWealBuyAsync()));
    // Both the bargain and the purchase have to be done before the welfare dot goes out; the first
    // refresh of the day lights it with a count of 1.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_Welfare), 0);

    // The boss info is loaded first so that the enhancement has a state to update: the layer goes
    // to 1 and the day's single enhancement is spent.
    ASSERT_TRUE(driver.Await(Guilds().ReqGetGuildBossBattleInfoAsync()));
    ASSERT_TRUE(driver.Await(Guilds().ReqGuildBossBattleEnhAsync()));
    EXPECT_EQ(data.guildBossBattleData().CurLayer(), 1);
    EXPECT_FALSE(data.guildBossBattleData().IsCanEnhance());
    // Unlike a repeat made while the first is still in flight, these repeats come after the
    // answer. They do reach the server and are refused there, so each of the four errors is
    // announced beforehand.
    for (const char* refused :
         {"ClanWealBargain refused", "ClanWealBuy refused", "ClanBossBattleEnh refused", "SweepClanBoss refused"}) {
        driver.ExpectError(refused);
    }
    EXPECT_FALSE(driver.Await(Guilds().ReqGuildWealBargainAsync()));
    EXPECT_FALSE(driver.Await(Guilds().ReqGuildWealBuyAsync()));
    EXPECT_FALSE(driver.Await(Guilds().ReqGuildBossBattleEnhAsync()));
    // A sweep repeats a fight of today, and there has been none.
    EXPECT_FALSE(driver.Await(Guilds().ReqSweepClanBoss()));
}

// Tapped again before the answer, or held over a reconnect, the day's one enhancement would be found spent.
TEST_F(GuildTest, TheBossEnhancementIsNotSentAgainWhileItIsOnItsWay) {
    Refresh();
    ASSERT_TRUE(driver.Await(Guilds().ReqGetGuildBossBattleInfoAsync()));
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_CLAN_BOSS_BATTLE_ENH, .seconds = 1});
    auto first = Guilds().ReqGuildBossBattleEnhAsync();
    // The first enhancement has not been answered yet, so IsCanEnhance alone could not stop this
    // one; the pending request has to.
    EXPECT_FALSE(driver.Await(Guilds().ReqGuildBossBattleEnhAsync()));
    EXPECT_TRUE(driver.Await(std::move(first)));
    EXPECT_EQ(Server().TimesHandled(md::CMD_CLAN_BOSS_BATTLE_ENH), 1);
}

// The guild's stack of layers is full before the player's own enhancement of the day: it is neither offered nor lit.
TEST_F(GuildTest, ABossWhoseStackIsFullOffersNoEnhancement) {
    for (const auto& row : Configs::ClanBoss()) {
        auto full = row;
        // A stack limit of 0 is already reached with no layer at all, so the boss counts as full
        // without anybody having to enhance it. The rows are changed before the refresh, so what
        // it loads is judged by the new limit.
        full.BuffStack = 0;
        AddRows(Configs::ClanBoss(), {full});
    }
    Refresh();
    ASSERT_TRUE(driver.Await(Guilds().ReqGetGuildBossBattleInfoAsync()));
    EXPECT_FALSE(Guilds().GetGuildData().guildBossBattleData().IsCanEnhance());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_Boss_Enhance), 0);
}

// The guild's tasks are the day's: a claim lit yesterday goes out at midnight rather than be refused.
TEST_F(GuildTest, TheTaskWindowPutsOutYesterdaysClaimsAtMidnight) {
    // Three donations are reported to the server's task tracking before the window opens, so that
    // a task is finished and its claim button lit.
    Server().EditPlayer(
        [](standin::Player& player) { player.Publish(standin::Did{Configs::TASK_BEHAVIOR_CLAN_DONATE, 3}); });
    driver.Open(WindowModel::GuildTaskView);
    driver.WaitUntil("a lit claim", [this] { return driver.Shows("领取"); });
    standin::Clock& clock = Server().GetClock();
    // One minute past midnight, so the server's day has certainly changed. The client is then run
    // for 20 seconds, in which the window must notice the new day by itself and stay open.
    clock.Set(clock.NextMidnight() + 60);
    driver.Advance(20);
    EXPECT_TRUE(driver.IsOpen(WindowModel::GuildTaskView));
    EXPECT_FALSE(driver.Shows("领取"));
}

TEST_F(GuildTest, TheBossRanksListSeededGuildsAndMembersWithTheOwnRow) {
    Refresh();
    GuildRankData& ranks = Guilds().GetGuildData().guildRankData();
    ASSERT_TRUE(driver.Await(ranks.InitRankListDataByRankType(md::CLAN_RANK_TYPE_TOTAL_DAMAGE)));
    // The rankings are kept per type in the rank data, so this list is still there after the
    // personal one is loaded and is compared again at the end.
    const GuildRankList* guilds = ranks.GetRankListByRankType(md::CLAN_RANK_TYPE_TOTAL_DAMAGE);
    ASSERT_NE(guilds, nullptr);
    EXPECT_GE(guilds->size(), 4u);
    EXPECT_EQ(ranks.GetIsTop3RankList(md::CLAN_RANK_TYPE_TOTAL_DAMAGE, true)->size(), 3u);
    EXPECT_FALSE(guilds->front()->GetRankName().empty());
    ASSERT_TRUE(driver.Await(ranks.InitRankListDataByRankType(md::CLAN_RANK_TYPE_PERSONAL_DAMAGE)));
    const GuildRankPtr mine = ranks.GetSelfGuildRankData(md::CLAN_RANK_TYPE_PERSONAL_DAMAGE);
    ASSERT_TRUE(mine);
    // No fight today: unranked.
    EXPECT_EQ(mine->Rank(), 0);

    // The row is held across the next request, and its name is copied into a string, so that a
    // change made to the row in place would show up in the comparison.
    const GuildRankPtr ownGuild = ranks.GetSelfGuildRankData(md::CLAN_RANK_TYPE_TOTAL_DAMAGE);
    ASSERT_TRUE(ownGuild);
    const std::string name = ownGuild->GetRankName();
    ASSERT_FALSE(name.empty());
    // The request itself succeeds for the unknown type; what matters is that its reply is not
    // filed under one of the two real rankings.
    ASSERT_TRUE(driver.Await(ranks.InitRankListDataByRankType(md::CLAN_RANK_TYPE_UNKNOWN)));
    EXPECT_EQ(ownGuild->GetRankName(), name) << "a type that is neither ranking fills neither";
    EXPECT_EQ(ranks.GetRankListByRankType(md::CLAN_RANK_TYPE_TOTAL_DAMAGE)->size(), guilds->size());
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// Adds the calendar to the guild fixture. The war depends on the weekday: pairing on Monday,
// preparation on Tuesday, battle on Wednesday, then preparation on Thursday and battle on Friday.
class GuildWarTest : public GuildTest {
protected:
    /// Moves the server's clock to a day of the coming week: 0 is Monday.
    void GoToWeekday(int weekday) {
        standin::Clock& clock = Server().GetClock();
        // Counts from the next Monday, not from this week's. On a Wednesday, Monday is 5 days off,
        // so weekday 2 gives 5 + 2 = 7, the Wednesday after. Two calls in one test therefore land
        // in different weeks; to reach the next day of the same war day, advance the clock by 24
        // hours.
        const int64_t days = standin::Clock::DayOf(clock.NextMonday()) - clock.Today() + weekday;
        // Lands at 10:00, which leaves room to reach the evening's settlement or the same hour of
        // the next day by adding whole hours.
        clock.Set(standin::Clock::StartOfDay(clock.Today() + days) + 10 * 3600);
    }
    GuildWarData& War() { return GuildWarManager::Instance().GetGuildWarData(); }
    /// A war day of a player with the coins for the season card, and the season read.
    GuildWarManager& ReadyForTheSeasonCard() {
        Refresh();
        // The coins are granted on the server before the season is read. The season read is needed
        // as well, because it supplies the season id that the purchase names.
        Server().EditPlayer([](standin::Player& player) { player.Grant(ToInt(EItemType::FireCoin), 600); });
        GoToWeekday(2);
        auto& manager = GuildWarManager::Instance();
        driver.Await(manager.GetClanBattleSeasonData());
        return manager;
    }
    /// The player's mails of that title that bring items.
    int64_t MailsTitled(const std::string& title) {
        md::GetMailList mails;
        mails.mutable_paginate()->set_page(1);
        // Only the first page of 100 mails is looked at, which is ample for the few a test brings
        // about.
        mails.mutable_paginate()->set_pagesize(100);
        const auto box = driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_MAIL_LIST>(mails));
        // A failed request gives -1, so that it cannot pass for "no such mail" where a test
        // expects 0.
        if (!box) return -1;
        return std::ranges::count_if(box->maillist(), [&title](const md::MailEntity& mail) {
            return mail.mail().title() == title && mail.mail().mailitems_size() > 0;
        });
    }
};

TEST_F(GuildWarTest, TheWeekPairsOnMondayAndPreparesOnTheFirstDayOfAWarDay) {
    Refresh();
    // On Monday the guilds are only being paired: the type is MATCH and the war cannot be entered
    // yet.
    GoToWeekday(0);
    driver.Await(GuildWarManager::Instance().GetClanBattleInfo());
    EXPECT_EQ(War().m_clanBattleType, md::CLAN_BATTLE_TYPE_MATCH);
    EXPECT_FALSE(GuildWarManager::Instance().CheckCanEnterGuildWar(false));

    GoToWeekday(1);
    driver.Await(GuildWarManager::Instance().GetClanBattleInfo());
    // The red dot's data is a separate request. It lights the defend dot, and reporting the route
    // view as seen puts it out again below.
    driver.Await(GuildWarManager::Instance().ReqClanBattleRedPointData());
    EXPECT_EQ(War().m_clanBattleType, md::CLAN_BATTLE_TYPE_ADJUST);
    EXPECT_EQ(War().m_curDayNum, 1);
    // Asserted fatally because the next line dereferences the enemy clan, which must be a
    // different guild from the player's own.
    ASSERT_TRUE(War().m_enemyClan.has_value());
    EXPECT_NE(War().m_enemyClan->id(), War().m_clanId);
    EXPECT_EQ(War().m_myRoutineDatasDic.size(), 3u);
    EXPECT_TRUE(GuildWarManager::Instance().CheckCanEnterGuildWar(false));
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_War_Defend), 1);

    driver.Await(GuildWarManager::Instance().SetClanBattleViewReq(md::CLAN_BATTLE_VIEW_TYPE_ROUTINE));
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_War_Defend), 0);
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(War().m_isOpen);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// Sends the challenge commands directly instead of through the manager, so every refusal and the
// score come from the server's rules alone.
TEST_F(GuildWarTest, AFightNeedsATowerAndTheBattleAndIsScoredByTheServerThreeTimesADay) {
    Refresh();
    GoToWeekday(2);
    md::ChallengeClanBattle start;
    start.set_challengedifficulty(1);
    // No tower was taken while the guilds prepared, and the next war day still prepares.
    for (int i = 0; i < 2; ++i) {
        driver.ExpectError("ChallengeClanBattle refused");
        EXPECT_FALSE(driver.Await(SocketManager::SendPbMsgTask<md::CMD_CHALLENGE_CLAN_BATTLE>(start)));
        // The two passes cover two reasons. Wednesday's battle is refused for want of a tower; the
        // clock moves to Thursday, where a tower is taken, and the challenge is refused because
        // that day only prepares. The second step reaches Friday, when the tower is held and the
        // battle is on.
        Server().GetClock().Advance(24 * 3600);
        if (i == 0) driver.Await(GuildWarManager::Instance().SetRoutineReq(md::CLAN_BATTLE_ROUTINE_MID));
    }
    md::ChallengeClanBattleResult result;
    result.set_challengedifficulty(1);
    // The client claims a score of its own; only the kills count: 12 of monster 1001 at 10 each.
    result.set_score(999999);
    // Kills are nested two levels deep: the outer entry groups them under one key, and the inner
    // one maps a monster to the number killed.
    md::Int32MonsterKillDataEntry& byBuff = *result.add_killdatamap();
    byBuff.set_key(-1);
    md::Int32Int32Entry& kill = *byBuff.mutable_value()->add_killdatamap();
    kill.set_key(1001);
    kill.set_value(12);
    ASSERT_TRUE(driver.Await(SocketManager::SendPbMsgTask<md::CMD_CHALLENGE_CLAN_BATTLE>(start)));
    ASSERT_TRUE(driver.Await(SocketManager::SendPbMsgTask<md::CMD_CHALLENGE_CLAN_BATTLE_RESULT>(result)));
    // With the fight already reported these make three starts. Neither of the two gets a result,
    // yet the fourth start is refused, so it is starting a fight that uses up the day's allowance.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(driver.Await(SocketManager::SendPbMsgTask<md::CMD_CHALLENGE_CLAN_BATTLE>(start)));
    driver.ExpectError("ChallengeClanBattle refused");
    EXPECT_FALSE(driver.Await(SocketManager::SendPbMsgTask<md::CMD_CHALLENGE_CLAN_BATTLE>(start)));

    driver.Await(GuildWarManager::Instance().GetClanBattleInfo());
    // 12 kills at 10 points give 120, and the claimed 999999 leaves no trace.
    EXPECT_EQ(War().m_memberClanBattleScore, 120);
    EXPECT_EQ(War().m_clanBattleFightTimes, 0);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

md::ClanBattleRoutineData RouteWith(md::CLAN_BATTLE_ROUTINE route, md::CLAN_BATTLE_ROUTINE_RESULT result) {
    md::ClanBattleRoutineData data;
    data.set_clanbattleroutine(route);
    data.set_routineclanbattleresult(result);
    return data;
}

// The day goes to the side with more routes won, draws counting for neither, but only once all
// three routes have a known result.
TEST(GuildWarDay, IsDecidedByItsThreeRoutes) {
    using enum md::CLAN_BATTLE_ROUTINE_RESULT;
    struct Case {
        std::vector<md::CLAN_BATTLE_ROUTINE_RESULT> routes;
        md::CLAN_BATTLE_ROUTINE_RESULT day;
    };
    const auto W = CLAN_BATTLE_ROUTINE_RESULT_WIN, L = CLAN_BATTLE_ROUTINE_RESULT_LOSE,
               D = CLAN_BATTLE_ROUTINE_RESULT_DRAW, U = CLAN_BATTLE_ROUTINE_RESULT_UNKNOWN;
    // One win against two losses is a loss, one against one a draw, and one win with two draws a
    // win. Two wins with the third route unknown stay UNKNOWN even though no result could overturn
    // them, and so do two wins with the third route not in the map at all.
    for (const Case& c : {Case{{W, L, L}, L}, Case{{W, D, L}, D}, Case{{W, D, D}, W}, Case{{D, D, D}, D},
                          Case{{D, D, L}, L}, Case{{W, W, U}, U}, Case{{U, W, W}, U}, Case{{W, W}, U}}) {
        GuildWarData war;
        for (size_t i = 0; i < c.routes.size(); ++i) {
            const auto route = GuildWarManager::routineList[i];
            war.m_myRoutineDatasDic[route] = RouteWith(route, c.routes[i]);
        }
        EXPECT_EQ(war.GetGuildWarResult(), c.day) << testing::PrintToString(c.routes);
    }
}

// Each reply is default-constructed and so carries no record of the player. Taking its zeros at
// face value would move the player out of MID and wipe the fights and purchases left.
TEST(GuildWarRecord, AReplyWithoutThePlayersRecordKeepsIt) {
    GuildWarData war;
    md::ClanBattleMember& me = war.m_clanBattleMemberInfo.emplace();
    me.set_clanbattleroutine(md::CLAN_BATTLE_ROUTINE_MID);
    war.m_clanBattleFightTimes = 2;
    war.m_BuyChallengeTimes = 1;
    war.SetRoutineDataWithMsg(md::SetRoutineRsp{});
    war.UpdateCaptainSetRoutineWithMsg(md::CaptainSetRoutineRsp{});
    war.UpdateGuildWarMemberInfoWithMsg(md::GetClanBattleMemberInfoRsp{});
    war.UpdateBuyChallengeTimesWithMsg(md::BuyChallengeTimesRsp{});
    EXPECT_EQ(war.GetClanClanBattleRoutine(), md::CLAN_BATTLE_ROUTINE_MID);
    EXPECT_EQ(war.m_clanBattleFightTimes, 2);
    EXPECT_EQ(war.m_BuyChallengeTimes, 1);
}

// The price list is read from the purchases left: with three prices, 3 left means the first price
// and 1 left the last, which is the list's size minus the number left used as the index.
TEST(GuildWarChallenges, ArePricedByThePurchasesLeftAndNeverPastTheList) {
    const auto& prices = Configs::GlobalBaseConfig().At(625).IntArrayPara;
    ASSERT_EQ(prices.size(), 3u);
    GuildWarData war;
    for (const auto& [left, price] : std::vector<std::pair<int, int>>{{3, prices[0]}, {1, prices[2]}}) {
        war.m_BuyChallengeTimes = left;
        ASSERT_TRUE(war.GetBuyChallengeCost()) << left;
        EXPECT_EQ(war.GetBuyChallengeCost()->count, price) << left;
    }
    // 0 and -1 mean that nothing can be bought. 4 is more than the list holds and would give index
    // 3 - 4 = -1, so it has to yield no cost instead of a read outside the list.
    for (const int left : {0, -1, 4}) {
        war.m_BuyChallengeTimes = left;
        EXPECT_FALSE(war.GetBuyChallengeCost()) << left;
    }
    // An item without a row is still a price, asked for without a name, not a purchase refused.
    const_cast<Configs::GlobalBaseConfigItem&>(Configs::GlobalBaseConfig().At(625)).IntPara = 0;
    war.m_BuyChallengeTimes = 3;
    ASSERT_TRUE(war.GetBuyChallengeCost());
    EXPECT_EQ(war.GetBuyChallengeCost()->propID, 0);
    EXPECT_EQ(war.GetBuyChallengeCost()->count, prices[0]);
}

TEST(GuildWarTowers, CountHiddenMembersWithoutTheDescriptionRow) {
    md::GetClanBattleMemberInfoRsp reply;
    reply.set_clanbattleroutine(md::CLAN_BATTLE_ROUTINE_TOP);
    // Two visible members with powers 10 and 30, added weakest first so that the order checked
    // below cannot come from the order of arrival.
    for (int power : {10, 30})
        reply.add_memberlist()->mutable_baseinfo()->mutable_roleinfo()->set_currentfightvalue(power);
    for (int i = 0; i < 2; ++i) reply.add_hidememberlist()->set_ishide(true);
    GuildWarRoutineData routes;
    routes.UpdateGuildWarMemberInfoWithMsg(reply);
    const auto top = md::CLAN_BATTLE_ROUTINE_TOP;
    // Two visible and two hidden members make four; the fifth entry is the description row that
    // the full list adds. The tower's number must leave it out, in preparation and in battle
    // alike.
    EXPECT_EQ(routes.GetMyMemberAllList(top, md::CLAN_BATTLE_TYPE_ADJUST).size(), 5u);
    EXPECT_EQ(routes.GetSelfTowerMemberNum(top, md::CLAN_BATTLE_TYPE_ADJUST), 4);
    EXPECT_EQ(routes.GetSelfTowerMemberNum(top, md::CLAN_BATTLE_TYPE_BATTLE), 4);
    // Strongest first among the visible members.
    EXPECT_EQ(GuildWarRoutineData::GetMemberPower(routes.GetMyMemberShowList(top)->front()), 30);
    // No enemy reply was given, so the enemy's tower counts 0 instead of failing on the absent
    // data.
    EXPECT_EQ(routes.GetEnemyTowerMemberNum(top), 0);
}

TEST_F(GuildWarTest, StationingMovesThePlayerAndAsksForTheRouteJoinedAndTheOneLeft) {
    Refresh();
    GoToWeekday(1);
    auto& manager = GuildWarManager::Instance();
    driver.Await(manager.GetClanBattleInfo());
    int replies = 0;
    // The counter goes up once per member info reply, which reveals how many routes were asked
    // for. The listener captures a local by reference and is registered under this test as its
    // owner, so that it can be removed at the end.
    EventDispatcher::Add(kGetClanBattleMemberInfoMsg, {this, [&replies] { ++replies; }});
    driver.Await(manager.GetAllClanBattleMemberInfo());
    EXPECT_EQ(replies, 6);
    const std::string& me = LobbyPlayerDataManager::Instance().Uid();
    const auto listed = [&](md::CLAN_BATTLE_ROUTINE route) {
        const auto members = War().m_GuildWarRoutineData.GetMyMemberShowList(route);
        // A route without a list counts as "not listed", so the null check has to come before the
        // search.
        return members && std::ranges::find(*members, me, &md::ClanBattleMember::uid) != members->end();
    };

    replies = 0;
    driver.Await(manager.SetRoutineReq(md::CLAN_BATTLE_ROUTINE_TOP));
    // A player without a tower leaves none behind, so only the joined route is asked for. The move
    // from TOP to MID below asks for two, or TOP would go on listing the player.
    EXPECT_EQ(replies, 1);
    EXPECT_TRUE(War().IsDefend());
    EXPECT_TRUE(listed(md::CLAN_BATTLE_ROUTINE_TOP));

    replies = 0;
    driver.Await(manager.SetRoutineReq(md::CLAN_BATTLE_ROUTINE_MID));
    EXPECT_EQ(replies, 2);
    EXPECT_TRUE(listed(md::CLAN_BATTLE_ROUTINE_MID));
    EXPECT_FALSE(listed(md::CLAN_BATTLE_ROUTINE_TOP));

    // Once the battle is on the line-up is fixed.
    GoToWeekday(2);
    driver.ExpectError("SetRoutine refused");
    driver.Await(manager.SetRoutineReq(md::CLAN_BATTLE_ROUTINE_BOT));
    EXPECT_EQ(War().GetClanClanBattleRoutine(), md::CLAN_BATTLE_ROUTINE_MID);
    EventDispatcher::RemoveOwner(kGetClanBattleMemberInfoMsg, this);
}

TEST_F(GuildWarTest, OnlyTheCaptainSwapsRoutesAndHidesMembers) {
    Refresh();
    GoToWeekday(1);
    auto& manager = GuildWarManager::Instance();
    driver.Await(manager.SetRoutineReq(md::CLAN_BATTLE_ROUTINE_TOP));
    // The client does not judge who is captain: the request goes out and the server refuses it.
    // The player stays in TOP, which shows that nothing is swapped ahead of the answer.
    driver.ExpectError("CaptainSetRoutine refused");
    driver.Await(manager.CaptainSetRoutineReq(md::CLAN_BATTLE_ROUTINE_TOP, md::CLAN_BATTLE_ROUTINE_BOT));
    EXPECT_EQ(War().GetClanClanBattleRoutine(), md::CLAN_BATTLE_ROUTINE_TOP);

    // The captaincy changes on the server only, with no refresh of the client. The same swap then
    // goes through and carries the player along from TOP to BOT.
    Server().EditPlayer(standin::guild::TakeCaptaincy);
    driver.Await(manager.CaptainSetRoutineReq(md::CLAN_BATTLE_ROUTINE_TOP, md::CLAN_BATTLE_ROUTINE_BOT));
    EXPECT_EQ(War().GetClanClanBattleRoutine(), md::CLAN_BATTLE_ROUTINE_BOT);

    const std::string me = LobbyPlayerDataManager::Instance().Uid();
    driver.Await(manager.CaptainHideMemberReq(me, true, md::CLAN_BATTLE_ROUTINE_BOT));
    const auto hidden = War().m_GuildWarRoutineData.GetMyMemberHideList(md::CLAN_BATTLE_ROUTINE_BOT);
    ASSERT_TRUE(hidden);
    ASSERT_EQ(hidden->size(), 1u);
    EXPECT_EQ(hidden->front().uid(), me);
}

TEST_F(GuildWarTest, DonationsRaiseTheBonusThatTheDaysFightsCarry) {
    Refresh();
    GoToWeekday(1);
    auto& manager = GuildWarManager::Instance();
    ASSERT_TRUE(driver.Await(manager.ReqGetDonateClanBattle()));
    GuildPVPDonateData& donations = War().m_GuildPvpDonateData;
    const int level = donations.m_CurrentLevel;
    const int64_t coins = ports::ItemCount(ToInt(EItemType::Coin));
    const int cost = donations.GetCostData(md::DONATE_CLAN_BATTLE_TYPE_COIN)->count;
    int donated = 0;
    // How many donations a level takes is not assumed: coins are given until the level rises or
    // the coin donations run out. The reference to the donation data is live, so each reply
    // updates both conditions.
    while (donations.m_RemainCoinDonateTimes > 0 && donations.m_CurrentLevel == level) {
        ASSERT_TRUE(driver.Await(manager.ReqDonateClanBattle(md::DONATE_CLAN_BATTLE_TYPE_COIN)));
        ++donated;
    }
    EXPECT_EQ(ports::ItemCount(ToInt(EItemType::Coin)), coins - donated * cost);
    // Reached when the coin donations ended short of the next level; one for diamonds has to close
    // the gap.
    if (donations.m_CurrentLevel == level) {
        ASSERT_TRUE(driver.Await(manager.ReqDonateClanBattle(md::DONATE_CLAN_BATTLE_TYPE_DIAMOND)));
    }
    EXPECT_EQ(donations.m_CurrentLevel, level + 1);
    // The refusal can only be provoked if the coin donations were used up. If the level rose
    // earlier, another one would still be accepted.
    if (donations.m_RemainCoinDonateTimes == 0) {
        driver.ExpectError("DonateClanBattle refused");
        EXPECT_FALSE(driver.Await(manager.ReqDonateClanBattle(md::DONATE_CLAN_BATTLE_TYPE_COIN)));
    }

    // The battle of the same war day, from a tower.
    driver.Await(manager.SetRoutineReq(md::CLAN_BATTLE_ROUTINE_TOP));
    // From Tuesday 10:00 to Wednesday 10:00: the battle belongs to the war day whose preparation
    // took the donations. GoToWeekday(2) would skip to another week and lose them.
    Server().GetClock().Advance(24 * 3600);
    md::ChallengeClanBattle start;
    start.set_challengedifficulty(1);
    const auto fight = driver.Await(SocketManager::SendPbMsgTask<md::CMD_CHALLENGE_CLAN_BATTLE>(start));
    ASSERT_TRUE(fight);
    // The bonus is compared with the client's own figure and also required to be above 0, since
    // two zeros would agree as well.
    EXPECT_EQ(fight->damageincrease(), donations.GetCurDamageIncrease());
    EXPECT_GT(fight->damageincrease(), 0);
}

TEST_F(GuildWarTest, ExtraChallengesCostMoreEachTimeUntilNoneAreLeft) {
    Refresh();
    GoToWeekday(2);
    auto& manager = GuildWarManager::Instance();
    driver.Await(manager.GetClanBattleInfo());
    const int fights = War().m_clanBattleFightTimes;
    int bought = 0;
    // The cost is fetched again on each pass because it changes with every purchase, and an empty
    // one ends the loop.
    while (const auto cost = War().GetBuyChallengeCost()) {
        const int64_t before = ports::ItemCount(cost->propID);
        driver.Await(manager.BuyChallengeTimesReq());
        EXPECT_EQ(ports::ItemCount(cost->propID), before - cost->count);
        // Stops the test at ten purchases, so a cost that never runs out fails here instead of
        // looping for ever.
        ASSERT_LT(++bought, 10);
    }
    EXPECT_EQ(bought, static_cast<int>(Configs::GlobalBaseConfig().At(625).IntArrayPara.size()));
    EXPECT_EQ(War().m_clanBattleFightTimes, fights + bought);
    driver.ExpectError("BuyChallengeTimes refused");
    // With nothing left to buy the manager still sends the request. The server's refusal must not
    // add a fight.
    driver.Await(manager.BuyChallengeTimesReq());
    EXPECT_EQ(War().m_clanBattleFightTimes, fights + bought);
}

TEST_F(GuildWarTest, AnEndedWarDayGivesStarsAndARoundOnceAndItsFightersAMail) {
    Refresh();
    GoToWeekday(1);
    auto& manager = GuildWarManager::Instance();
    driver.Await(manager.SetRoutineReq(md::CLAN_BATTLE_ROUTINE_TOP));
    Server().GetClock().Advance(24 * 3600);
    md::ChallengeClanBattle start;
    start.set_challengedifficulty(1);
    ASSERT_TRUE(driver.Await(SocketManager::SendPbMsgTask<md::CMD_CHALLENGE_CLAN_BATTLE>(start)));
    driver.Await(manager.GetClanBattleSeasonData());
    const GuildWarSeasonData& season = War().m_GuildWarSeasonData;
    // Both figures are copied as numbers, because the season reference is updated in place by the
    // later reads.
    const int rounds = season.GetTotalRound();
    const int stars = season.m_LvRankScore;

    // After 22:00 the day is settled, however often it is asked for.
    Server().GetClock().Advance(13 * 3600);
    driver.Await(manager.CheckDaySummaryReq());
    // The season is read twice after the day summary, so a settlement repeated on every request
    // would show as more than one added round.
    driver.Await(manager.GetClanBattleSeasonData());
    driver.Await(manager.GetClanBattleSeasonData());
    EXPECT_EQ(season.GetTotalRound(), rounds + 1);
    const auto* rank = GuildWarData::GetLevelCfg(season.m_lvRankId);
    ASSERT_NE(rank, nullptr);
    EXPECT_LE(rank->RankStar, season.m_LvRankScore);
    // The match may be won or lost, so no exact star count is expected: the score has to lie
    // within its rank, and a loss may take no more than that rank's reduction.
    EXPECT_GE(season.m_LvRankScore, stars - rank->ReducerankFloat);

    // The member who fought that day has the match's rewards by mail.
    EXPECT_EQ(MailsTitled("公会战奖励"), 1);
}

TEST_F(GuildWarTest, AWeeksBoardPaysItsPrizesOnceTheWeekIsOver) {
    Refresh();
    GoToWeekday(1);
    auto& manager = GuildWarManager::Instance();
    driver.Await(manager.SetRoutineReq(md::CLAN_BATTLE_ROUTINE_TOP));
    // The first war day's battle has ended.
    Server().GetClock().Advance(37 * 3600);
    md::GetLeaderBoardData week;
    week.set_lbtype(md::LB_TYPE_RANK_CLAN_BATTLE);
    week.mutable_paginate()->set_page(1);
    week.mutable_paginate()->set_pagesize(20);
    // The filter value 1 asks for the week's board; 0 would give the season's.
    week.mutable_filterparam()->set_intparam(1);
    const auto board = driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_LEADER_BOARD_DATA>(week));
    ASSERT_TRUE(board);
    // The match's outcome is not fixed by the test, so it is remembered whether the guild earned
    // stars this week. It decides whether a prize is due.
    const bool gained = board->myleaderboard().data().score() > 0;

    GoToWeekday(1);
    // The war is read twice in the new week. The prize may be handed out on the first reading, and
    // the second must not send it again.
    driver.Await(manager.GetClanBattleInfo());
    driver.Await(manager.GetClanBattleInfo());
    EXPECT_EQ(MailsTitled("公会战周排行奖励"), gained ? 1 : 0);
}

TEST_F(GuildWarTest, TheSeasonCardIsBoughtOnceAndAddsAFight) {
    auto& manager = ReadyForTheSeasonCard();
    driver.Await(manager.GetClanBattleInfo());
    const int fights = War().m_clanBattleFightTimes;
    const int64_t coins = ports::ItemCount(ToInt(EItemType::FireCoin));
    EXPECT_FALSE(War().m_GuildWarSeasonData.m_isBoughtCard);
    // The season id comes from the season data read by the helper; the price checked below comes
    // from the configuration row and not from the reply.
    ASSERT_TRUE(driver.Await(manager.ReqClanBattleBuyCard(War().m_GuildWarSeasonData.m_seasonId)));
    EXPECT_TRUE(War().m_GuildWarSeasonData.m_isBoughtCard);
    EXPECT_EQ(ports::ItemCount(ToInt(EItemType::FireCoin)), coins - Configs::GlobalBaseConfig().At(623).IntPara);
    // The extra fight shows only after the war has been read again.
    driver.Await(manager.GetClanBattleInfo());
    EXPECT_EQ(War().m_clanBattleFightTimes, fights + 1);
    driver.ExpectError("ClanBattleBuyCard refused");
    EXPECT_FALSE(driver.Await(manager.ReqClanBattleBuyCard(0)));
}

TEST_F(GuildWarTest, TheSeasonCardBoughtAgainBeforeItsReplyCameIsNotSent) {
    auto& manager = ReadyForTheSeasonCard();
    const int season = War().m_GuildWarSeasonData.m_seasonId;
    // Counts what is owned before the purchase; GetItemSpendable() below takes off what is
    // promised to a pending request.
    const int coins = LobbyPlayerDataManager::Instance().GetItemOwnNums(EItemType::FireCoin);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_CLAN_BATTLE_BUY_CARD, .seconds = 1});
    auto first = manager.ReqClanBattleBuyCard(season);
    // Its coins are spent for every other price until the answer.
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemSpendable(ToInt(EItemType::FireCoin)),
              coins - GuildWarData::GetSeasonCardPrice());
    EXPECT_FALSE(driver.Await(manager.ReqClanBattleBuyCard(season)));
    EXPECT_TRUE(driver.Await(std::move(first)));
    EXPECT_EQ(Server().TimesHandled(md::CMD_CLAN_BATTLE_BUY_CARD), 1);
}

// The next extra challenge costs more than the price the first was offered at: a second purchase before the first's
// answer is not sent, and the first's diamonds are spent for every other price meanwhile.
TEST_F(GuildWarTest, AnExtraChallengeBoughtAgainBeforeItsReplyCameIsNotSent) {
    Refresh();
    GoToWeekday(2);
    auto& manager = GuildWarManager::Instance();
    driver.Await(manager.GetClanBattleInfo());
    const auto cost = War().GetBuyChallengeCost();
    ASSERT_TRUE(cost);
    const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(cost->propID);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_BUY_CHALLENGE_TIMES, .seconds = 1});
    auto first = manager.BuyChallengeTimesReq();
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemSpendable(cost->propID), owned - cost->count);
    driver.Await(manager.BuyChallengeTimesReq());
    driver.Await(std::move(first));
    EXPECT_EQ(Server().TimesHandled(md::CMD_BUY_CHALLENGE_TIMES), 1);
    // The figure is the same as during the request, but for another reason: the price has now
    // really been paid. With 1000 owned and a price of 50 it is 950 both times, whereas a
    // reservation left standing after the answer would give 900.
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemSpendable(cost->propID), owned - cost->count);
}

TEST_F(GuildWarTest, AnEmptyPurchaseOrDonationAnswerChangesNothing) {
    Refresh();
    GoToWeekday(1);
    auto& manager = GuildWarManager::Instance();
    // Donations and season are both loaded before their states are noted, so that the comparisons
    // are made against real values.
    ASSERT_TRUE(driver.Await(manager.ReqGetDonateClanBattle()));
    driver.Await(manager.GetClanBattleSeasonData());
    const GuildPVPDonateData& donations = War().m_GuildPvpDonateData;
    const int level = donations.m_CurrentLevel;
    const int times = donations.m_RemainCoinDonateTimes;

    // No replacement is given, so the reply arrives without content. The request must report
    // false, leave level and count as they were, and show no message of success.
    Server().Inject({.kind = standin::Fault::Kind::Replace, .command = md::CMD_DONATE_CLAN_BATTLE});
    EXPECT_FALSE(driver.Await(manager.ReqDonateClanBattle(md::DONATE_CLAN_BATTLE_TYPE_COIN)));
    EXPECT_EQ(donations.m_CurrentLevel, level);
    EXPECT_EQ(donations.m_RemainCoinDonateTimes, times);
    Server().Inject({.kind = standin::Fault::Kind::Replace, .command = md::CMD_CLAN_BATTLE_BUY_CARD});
    EXPECT_FALSE(driver.Await(manager.ReqClanBattleBuyCard(War().m_GuildWarSeasonData.m_seasonId)));
    EXPECT_FALSE(War().m_GuildWarSeasonData.m_isBoughtCard);
    EXPECT_FALSE(driver.Shows("捐赠成功"));
    EXPECT_FALSE(driver.Shows("购买成功!"));
}

// Reads the board on Saturday, after two battles, directly from the server and without the
// client's ranking classes.
TEST_F(GuildWarTest, TheBoardRanksGuildsByStarsWithTheOwnGuildApart) {
    Refresh();
    GoToWeekday(5);
    md::GetLeaderBoardData request;
    request.set_lbtype(md::LB_TYPE_RANK_CLAN_BATTLE);
    request.mutable_paginate()->set_page(1);
    request.mutable_paginate()->set_pagesize(20);
    const auto board = driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_LEADER_BOARD_DATA>(request));
    ASSERT_TRUE(board);
    ASSERT_GE(board->list_size(), 3);
    for (int i = 0; i < board->list_size(); ++i) {
        // Places count from 1 while the list counts from 0. Equal scores are allowed next to each
        // other, so the order is only required not to rise.
        EXPECT_EQ(board->list(i).index(), i + 1);
        EXPECT_FALSE(board->list(i).claninfo().id().empty());
        if (i > 0) EXPECT_LE(board->list(i).data().score(), board->list(i - 1).data().score());
    }
    // The player's guild comes in a field of its own, so it is known even if its place lies
    // outside the page asked for.
    EXPECT_EQ(board->myleaderboard().claninfo().id(), MyGuildId());
    EXPECT_TRUE(board->myleaderboard().has_info());
}

TEST_F(GuildWarTest, TheWeeksBoardListsEveryGuildThatFoughtInItALosingOneWithNoStars) {
    Refresh();
    GoToWeekday(5);
    // Builds the same request for both boards and varies only the filter: 0 for the season, 1 for
    // the week.
    const auto boardOf = [&](int weekly) {
        md::GetLeaderBoardData request;
        request.set_lbtype(md::LB_TYPE_RANK_CLAN_BATTLE);
        request.mutable_paginate()->set_page(1);
        request.mutable_paginate()->set_pagesize(20);
        request.mutable_filterparam()->set_intparam(weekly);
        return driver.Await(SocketManager::SendPbMsgTask<md::CMD_GET_LEADER_BOARD_DATA>(request));
    };
    const auto season = boardOf(0);
    const auto week = boardOf(1);
    ASSERT_TRUE(season && week);
    // Every guild has fought this week's first war days, so both boards list them all.
    EXPECT_EQ(week->list_size(), season->list_size());
    for (int i = 0; i < week->list_size(); ++i) {
        EXPECT_GE(week->list(i).data().score(), 0);
        if (i > 0) EXPECT_LE(week->list(i).data().score(), week->list(i - 1).data().score());
    }
    // The list is sorted downwards, so its last entry is the weakest. A score of 0 there shows
    // that a guild without a win this week is listed and not left out.
    EXPECT_EQ(week->list(week->list_size() - 1).data().score(), 0);
}

TEST_F(GuildWarTest, LookingAtTheWeeksRecordsKeepsTheDaysLineUp) {
    Refresh();
    // Thursday prepares the second war day, so the route can be set. The records reply covers the
    // whole week, and it must not overwrite the line-up that was just chosen.
    GoToWeekday(3);
    auto& manager = GuildWarManager::Instance();
    driver.Await(manager.SetRoutineReq(md::CLAN_BATTLE_ROUTINE_BOT));
    ASSERT_TRUE(driver.Await(manager.ReqGetClanBattleRoundRecord()));
    driver.Await(manager.GetClanBattleInfo());
    EXPECT_EQ(War().GetClanClanBattleRoutine(), md::CLAN_BATTLE_ROUTINE_BOT);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// Four guilds meet in two matches a day for three days, which fills the six slots. The data is
// built by hand so that wins, draws, days not yet fought and a surplus entry all occur.
TEST(GuildWarRecords, FillSixSlotsAndCountWinsButNotDraws) {
    md::GetClanBattleRoundRecordRsp reply;
    const auto add = [&reply](const char* first, const char* second, int result1, int result2, int day) {
        md::ClientBattleRoundRecord& record = *reply.add_list();
        record.mutable_clan1()->set_id(first);
        record.mutable_clan2()->set_id(second);
        record.set_clan1result(result1);
        record.set_clan2result(result2);
        record.set_daynum(day);
    };
    // Each call gives two guilds, their results and the day. a beats b 2 to 1, c and d draw, then
    // c beats a and b beats d, both 3 to 0. That makes one win each for a, b and c and none for d.
    add("a", "b", 2, 1, 1);
    add("c", "d", 1, 1, 1);
    add("a", "c", 0, 3, 2);
    add("b", "d", 3, 0, 2);
    add("a", "d", 0, 0, 3);
    add("b", "c", 0, 0, 3);
    // A seventh entry for a fourth day has no slot. x and y must not appear among the guilds met.
    add("x", "y", 3, 0, 4);
    // The war stands at the battle of day 2, so day 1 is summed up and day 2 is not, although the
    // wins recorded for day 2 already count.
    reply.set_curdaynum(2);
    reply.set_clanbattletype(md::CLAN_BATTLE_TYPE_BATTLE);
    GuildPVPRecordData records;
    records.UpdateInfoWithSrvMsg(reply);
    std::vector<std::string> met;
    for (const GuildBaseInfoData& guild : records.GetAllGuildList()) met.push_back(guild.GuildUID());
    // Each guild appears once, in the order in which it first turns up in the records, although it
    // plays three times.
    EXPECT_THAT(met, testing::ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(records.GetWinCntByClanUID("a"), 1);
    EXPECT_EQ(records.GetWinCntByClanUID("b"), 1);
    EXPECT_EQ(records.GetWinCntByClanUID("c"), 1);
    EXPECT_EQ(records.GetWinCntByClanUID("d"), 0);
    EXPECT_TRUE(records.IsSummarySession(1));
    EXPECT_FALSE(records.IsSummarySession(2));
    // Three sessions are asserted fatally because the next line reads the third. Session numbers
    // start at 1, so index 2 holds session 3.
    ASSERT_EQ(records.GetSessionList().size(), 3u);
    EXPECT_EQ(records.GetSessionList()[2].SessionIdx, 3);
}

}  // namespace
}  // namespace wk
