#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "config/enums/advertise_id.h"
#include "config/enums/item_type.h"
#include "config/enums/month_card.h"
#include "config/tables/clan.h"
#include "config/tables/clan_pvp_rank.h"
#include "config/tables/global_base_config.h"
#include "config/tables/language_cn.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/base/ordered_map.h"
#include "engine/sprite/sprite.h"
#include "engine/text/plain_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/shell/ui_main_view.h"
#include "lobby/tasks/task_manager.h"
#include "modes/backpack/backpack_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/session/cmdpkg.pb.h"
#include "social/guild/guild_home_panel.h"
#include "social/guild/guild_manager.h"
#include "social/guild/guild_war_manager.h"
#include "standin/clock.h"
#include "standin/features/ads.h"
#include "standin/features/backpack.h"
#include "standin/features/guild.h"
#include "standin/player.h"
#include "standin/world.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// Returns the manager's own record by reference, so a test that writes through it changes what the
// windows read, and a second call after a reload or a removal sees the new state.
GuildBaseInfoData& MyGuild() { return GuildManager::Instance().GetMyGuildBaseInfo(); }

// Goes by the index each shown cell carries, because a recycling list reuses its cells and their
// place among the children says nothing about the row. An empty list gives false, the same answer
// as a list scrolled away from its top.
bool ShowsFirstRow(const Ref<Node>& list) {
    const auto cells = list->Get<RecyclingList>()->ShownItems();
    return std::ranges::any_of(cells, [](const Ref<ListCell>& cell) { return cell->index == 0; });
}

/// Whether a list scrolled to its end shows its first row again once `redraw` has run.
bool StartsAtTheTopOnRedraw(drive::Driver& driver, const Ref<Node>& list, const std::function<void()>& redraw) {
    const auto topShown = [&list] { return ShowsFirstRow(list); };
    // A short list, so that the rows do not all fit.
    list->Parent()->Get<RectTransform>()->SetMinHeight(150);
    list->Parent()->Get<RectTransform>()->SetHeight(150);
    // Lets the layout take the new height before the list is scrolled: the position set next is a
    // fraction of what overflows, which depends on that height. Position 0 is the bottom and 1 the
    // top.
    driver.Advance(1);
    list->Get<ScrollRect>()->SetVerticalNormalizedPosition(0);
    driver.Advance(1);
    // Guards the result: if the rows all fitted, row 0 would be in view whatever `redraw` did and
    // the function would return true without having tested anything. It is an expectation, so the
    // redraw still runs after a failure.
    EXPECT_FALSE(topShown()) << "too few rows to scroll";
    redraw();
    driver.Advance(1);
    return topShown();
}

class GuildViewsTest : public ClientTest {
protected:
    // Enters the lobby with the given change to the server's player; `{}` leaves the player as
    // seeded. The guild is awaited before its members because the member list is loaded through
    // the guild's record. Both have arrived on return, so tests can search the members at once. A
    // test may call this more than once to start again from the server's data.
    void EnterAs(const drive::AccountEdit& edit) {
        EnterLobby(edit);
        driver.Await(GuildManager::Instance().UpdateGuildInfo());
        driver.Await(MyGuild().InitMemberListAsync());
    }

    // Returns the first member that passes, in the order of the loaded list, and throws when none
    // does, so a test stops here instead of going on with a null pointer. It searches only what
    // was last loaded: after a server edit the list must be loaded again first.
    GuildMemberPtr MemberWhere(const std::function<bool(const GuildMemberInfoData&)>& test) {
        for (const GuildMemberPtr& member : MyGuild().GetAllMemberInfos()) {
            if (test(*member)) return member;
        }
        throw std::runtime_error("no such member");
    }

    // Opens the window directly for a chosen member, so a test depends neither on the member list
    // being open nor on where that member's row stands.
    void OpenOperations(const GuildMemberPtr& member) {
        driver.Open(WindowModel::GuildMemberOPTipView, {member, Vec3{}});
    }

    // Gives the button texts in the order they appear, which lets a test check the order of the
    // operations as well as their presence.
    std::vector<std::string> ShownOperations() { return driver.TextsIn("opTab"); }
};

// Walks one captain through the three kinds of member: a vice captain offers four operations
// including the demotion, a plain member three, and the captain's own entry only the look at the
// information.
TEST_F(GuildViewsTest, TheOperationsFollowThePlayersTitleAndTheMembers) {
    EnterAs(standin::guild::TakeCaptaincy);
    const GuildMemberPtr vice = MemberWhere([](const auto& m) { return m.IsSubCaptain(); });
    const GuildMemberPtr plain = MemberWhere([](const auto& m) { return !m.IsSubCaptain() && !m.IsCaptain(); });
    const GuildMemberPtr self = MemberWhere([](const auto& m) { return m.IsMySelf(); });

    struct Case {
        GuildMemberPtr member;
        std::vector<std::string> shown;
    };
    // The guild has two vice captains, so nobody can be appointed.
    for (const Case& c : {Case{vice, {"查看信息", "转让会长", "撤销副会长", "移出公会"}},
                          Case{plain, {"查看信息", "转让会长", "移出公会"}}, Case{self, {"查看信息"}}}) {
        OpenOperations(c.member);
        EXPECT_THAT(ShownOperations(), testing::ElementsAreArray(c.shown)) << c.member->GetUID();
        driver.Tap("btnClose");
        // Without this wait the next round could read the operations of the window that is still
        // closing.
        driver.WaitForClosed(WindowModel::GuildMemberOPTipView);
    }
}

// The removal asks for confirmation with the member's name in the question, so a name full of tags
// must neither keep the question from opening nor its confirm button from working.
TEST_F(GuildViewsTest, AMemberWithMarkupInTheNameCanStillBeRemoved) {
    EnterAs(standin::guild::TakeCaptaincy);
    const GuildMemberPtr plain = MemberWhere([](const auto& m) { return !m.IsSubCaptain() && !m.IsMySelf(); });
    // Copied as a string because the list is loaded again below; from there on the member is
    // looked up by uid and not through the earlier pointer.
    const std::string uid = plain->GetUID();
    Server().Edit([uid](standin::World& world) {
        world.FindPlayer(uid)->Role().set_rolename("<link=\"x|https://example.com|\">坏人</link>");
    });
    // The edit changed only the server's world. Loading the members again brings the new name to
    // the client before the window is opened with it.
    driver.Await(MyGuild().InitMemberListAsync());
    OpenOperations(MyGuild().GetGuildMemberInfoDataByUID(uid));
    driver.Tap("kickOutBtn");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    driver.Tap("btnSure");
    // The lookup turning null shows only that the client has dropped the member. The list is then
    // loaded once more and checked again, so a removal that the server did not carry out would
    // bring the member back and fail the test.
    driver.WaitUntil("the removal", [&uid] { return !MyGuild().GetGuildMemberInfoDataByUID(uid); });
    driver.Advance(0.5f);
    driver.Await(MyGuild().InitMemberListAsync());
    EXPECT_FALSE(MyGuild().GetGuildMemberInfoDataByUID(uid));
}

// A name goes into the guild's texts as typed: the history's line shows its tags, and the removal's question, which
// fills a placeholder with it, fills no placeholder of the name's own.
TEST_F(GuildViewsTest, ANameShowsAsTypedInTheHistoryAndTheRemovalQuestion) {
    // Leaving and joining again after the rename gives the history a joining line for the marked
    // name. The captaincy comes last, since it belongs to the guild just joined and the removal
    // needs it. The other members of that guild get the same name, so whichever one is picked for
    // removal shows it.
    EnterAs([](standin::Player& player) {
        player.Role().set_rolename(kMarkedName);
        standin::guild::ForgetMembership(player);
        standin::guild::JoinSeededGuild(player, 3);
        standin::guild::TakeCaptaincy(player);
        for (standin::Player* other : player.GetWorld().Players()) {
            if (other != &player && other->Role().clanid() == player.Role().clanid())
                other->Role().set_rolename(kMarkedName);
        }
    });
    const std::string shown = PlainText(kMarkedName);
    const Ref<Node> window = driver.Open(WindowModel::GuildLobbyView);
    driver.Tap("histroyInfoBtn");
    driver.Advance(0.5f);
    // Position 1 is the top of the history, where the player's joining line is looked for.
    window->Get("content/middle/historyList")->Get<ScrollRect>()->SetVerticalNormalizedPosition(1);
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Shows(shown + "加入了公会"));
    // The history still shows the marked name, so leaving the lobby open would let it satisfy the
    // last check, which is meant for the removal's question.
    UIManager::CloseWindow(WindowModel::GuildLobbyView);

    OpenOperations(MemberWhere([](const auto& m) { return !m.IsMySelf() && !m.IsSubCaptain(); }));
    driver.Tap("kickOutBtn");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    EXPECT_TRUE(driver.Shows(shown));
}

// The join page and the guild home are two faces of the same window: the test never opens a second
// one, but waits for the home's text to replace the page's. Membership is then checked in both
// places that hold it, the lobby player's data and the guild's record.
TEST_F(GuildViewsTest, AnAcceptedPlayerSeesTheGuildHomeInPlaceOfTheJoinPage) {
    EnterAs(standin::guild::ForgetMembership);
    driver.Open(WindowModel::MainGuildView, {false});
    driver.WaitForText("加入公会");
    driver.Tap("btnQuickJoin");
    driver.WaitForText("公会日常");
    EXPECT_TRUE(LobbyPlayerDataManager::Instance().IsJoinGuild());
    EXPECT_FALSE(MyGuild().guildName().empty());
}

TEST_F(GuildViewsTest, ARemovalNoticeWhoseBodyDoesNotDecodeStillTakesThePlayerOutOfTheGuild) {
    EnterAs({});
    // Set to a count other than zero so that the zero at the end proves the removal cleared it.
    RedDotManager::setRedDotCount(RedDotID::guild_Task, 2);
    driver.Open(WindowModel::MainGuildView, {false});
    driver.WaitForText("公会日常");
    driver.Open(WindowModel::ChatMainView);
    cmdpkg::CmdPacket packet;
    packet.mutable_head()->set_cmd(md::CMD_NOTICE_REMOVED_FROM_CLAN);
    packet.set_body("\x0A\xFF\xFF");
    // Announced before the packet is delivered, because the handler reports the failed decoding
    // while it deals with the message.
    driver.ExpectError("解析失败");
    SocketManager::onSocketMessage(packet.SerializeAsString(), true);
    driver.WaitForClosed(WindowModel::ChatMainView);
    driver.WaitForText("加入公会");
    driver.WaitForText("你已离开公会");  // the chat has let go of the guild's channel
    EXPECT_FALSE(LobbyPlayerDataManager::Instance().IsJoinGuild());
    EXPECT_TRUE(MyGuild().guildName().empty());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_Task), 0);
}

TEST_F(GuildViewsTest, TheLevelTableStartsAtTheSecondLevelAndShowsDoubledBracesAsOne) {
    const auto second = std::ranges::find(Configs::Clan(), 2, &Configs::ClanItem::Level);
    ASSERT_NE(second, Configs::Clan().end());
    // Puts a known text under the id that level 2's description names, before the window reads it.
    // The doubled braces are those of a format string, where `{{` stands for a literal `{`, so
    // `{{+5}}` has to appear as `{+5}`.
    AddRows(Configs::Language_CN(), {{.Id = second->LevelUpDesc, .Text = "成员上限{{+5}}"}});
    EnterAs({});
    driver.Open(WindowModel::GuildLevelDetailView);
    const std::vector<std::string> texts = driver.TextsIn("levelList");
    // The texts come as one flat sequence, so the first two are the title and the description of
    // the first row. That row being level 2 shows that level 1 gets none.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "等级 2");
    EXPECT_EQ(texts[1], "成员上限{+5}");
}

TEST_F(GuildViewsTest, TheLobbysMemberListStartsAtTheTopOnEveryRedraw) {
    EnterAs({});
    UIManager::OpenWindow(WindowModel::GuildLobbyView);
    const Ref<Node> window = driver.WaitFor(WindowModel::GuildLobbyView);
    driver.Advance(1);
    EXPECT_TRUE(StartsAtTheTopOnRedraw(driver, window->Find("content/middle/memberList"),
                                       [] { EventDispatcher::Fire(kGuildInfoUpdate, md::CLAN_CHANGE_CLAN); }));
}

// The badge is looked up twice, once as the sprite the window holds and once through the path the
// manager gives for the badge id. Comparing names also catches a placeholder picture left in the
// image, which a null check alone would accept.
TEST_F(GuildViewsTest, TheLobbyShowsTheGuildsFlagOnceItsPictureHasLoaded) {
    EnterAs({});
    const std::string path = GuildManager::GetGuildIconById(MyGuild().guildBadge());
    ASSERT_FALSE(path.empty());
    const Ref<Node> window = driver.Open(WindowModel::GuildLobbyView);
    driver.Advance(1);
    const auto shown = window->Get("content/top/badgeIcon")->Get<Image>()->GetSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Name(), Sprite::Find(path)->Name());
}

// Each window is paired with the change it is redrawn with here: a member change for the lobby, a
// clan change for the management. Each pass enters afresh, because the pass before it emptied the
// client's guild.
TEST_F(GuildViewsTest, WithoutAGuildTheLobbyAndTheManagementKeepWhatTheyShow) {
    struct Case {
        WindowModel window;
        md::CLAN_CHANGE redraw;
    };
    for (const Case c : {Case{WindowModel::GuildLobbyView, md::CLAN_CHANGE_MEMBER},
                         Case{WindowModel::ManageGuildView, md::CLAN_CHANGE_CLAN}}) {
        EnterAs(standin::guild::TakeCaptaincy);
        UIManager::OpenWindow(c.window);
        driver.WaitFor(c.window);
        driver.Advance(1);
        const std::string shownName = driver.TextOf("guildName");
        // An empty name here would make the comparison below pass by matching nothing with
        // nothing.
        ASSERT_FALSE(shownName.empty());
        // Empties the client's data only; the server still counts the player as a member, so the
        // next pass can load the guild again.
        GuildManager::Instance().GetGuildData().ClearData();
        EventDispatcher::Fire(kGuildInfoUpdate, c.redraw);
        driver.Advance(1);
        EXPECT_EQ(driver.TextOf("guildName"), shownName) << static_cast<int>(c.window);
        UIManager::CloseWindow(c.window);
        driver.WaitForClosed(c.window);
    }
}

// The row's array holds the item and then the amount. With 999999 and 500 the picture cannot load,
// and the amount must stay blank even though 500 is known, since a number without its coin does
// not say what is to be paid.
TEST_F(GuildViewsTest, TheFoundingCostShowsItsAmountOnlyWithItsIcon) {
    constexpr int kCostRow = 602, kItemWithoutIcon = 999'999;
    for (const bool iconLoads : {true, false}) {
        Configs::GlobalBaseConfigItem cost = Configs::GlobalBaseConfig().At(kCostRow);
        if (!iconLoads) {
            cost.IntArrayPara = {kItemWithoutIcon, 500};
            driver.ExpectError("999999");
        }
        // Lives until the end of the pass, so the row is in place from entering the lobby to
        // closing the window. The first pass puts in an unchanged copy, which lets both passes run
        // the same steps.
        const SwappedRows swapped(Configs::GlobalBaseConfig(), {cost});
        EnterAs(standin::guild::ForgetMembership);
        driver.Open(WindowModel::CreateGuildView);
        driver.Advance(1);
        // Compares two truths: with an icon the text must not be empty, without one it must be.
        EXPECT_EQ(driver.TextOf("currencyNum").empty(), !iconLoads) << iconLoads;
        UIManager::CloseWindow(WindowModel::CreateGuildView);
        driver.WaitForClosed(WindowModel::CreateGuildView);
    }
}

TEST_F(GuildViewsTest, TheBossRankingPutsTheFirstThreeOnThePodiumAndLoadsEachTabOnceAnOpening) {
    EnterAs({});
    // Counted after entering, so only requests from the window's opening onwards are measured.
    const int before = Server().TimesHandled(md::CMD_GET_CLAN_RANK);
    const Ref<Node> window = driver.Open(WindowModel::GuildBossDamageRankView);
    driver.WaitUntil("the guild ranking",
                     [this, before] { return Server().TimesHandled(md::CMD_GET_CLAN_RANK) > before; });
    driver.Advance(1);
    const GuildRankData& ranks = GuildManager::Instance().GetGuildData().guildRankData();
    const GuildRankList* guilds = ranks.GetRankListByRankType(md::CLAN_RANK_TYPE_TOTAL_DAMAGE);
    ASSERT_TRUE(guilds);
    ASSERT_GT(guilds->size(), 3u) << "the seeded guilds fill the podium and the list";
    const auto list =
        window->Find("panelContent/LeaderBoardBasePanel/rankListContent/rankScroll")->Get<RecyclingList>();
    // The podium takes the first three places and the list holds the rest: with five guilds, three
    // stand on the podium and the list has two rows. The assertion above it needs more than three
    // guilds, so at least one row is left to scroll.
    EXPECT_EQ(list->ItemCount(), static_cast<int>(guilds->size()) - 3);
    EXPECT_EQ(
        driver.TextOf("panelContent/LeaderBoardBasePanel/topRankContent/GuildTopRankItem1/hasItemInfoContent/nameText"),
        PlainText((*guilds)[0]->GetRankName()));
    // The leader's badge, once its picture has loaded.
    ASSERT_TRUE((*guilds)[0]->GuildInfo());
    const std::string badge = (*guilds)[0]->GuildInfo()->GetBadgeIconUrl();
    ASSERT_FALSE(badge.empty());
    const auto shown = window
                           ->Find(
                               "panelContent/LeaderBoardBasePanel/topRankContent/GuildTopRankItem1/"
                               "hasItemInfoContent/guildBadge")
                           ->Get<Image>()
                           ->GetSprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Name(), Sprite::Find(badge)->Name());

    // Here the redraw is a switch to the members' tab and back, with a pause between the taps so
    // that the members are really drawn in the same list before the guilds return. This is also
    // the first opening of the members' tab.
    EXPECT_TRUE(StartsAtTheTopOnRedraw(
        driver, window->Find("panelContent/LeaderBoardBasePanel/rankListContent/rankScroll"), [this] {
            driver.Tap("btnGrid/personDamageBtn");
            driver.Advance(1);
            driver.Tap("btnGrid/guildDamageBtn");
        }));

    // The members' tab is loaded the first time it is opened; switching back and forth shows what is loaded.
    driver.Tap("btnGrid/personDamageBtn");
    driver.Advance(1);
    const int loaded = Server().TimesHandled(md::CMD_GET_CLAN_RANK);
    // One request for the guilds and at least one for the members: with `before` at 0, `loaded` is
    // 2 or more. The later switches must then leave the number exactly where it is.
    EXPECT_GT(loaded, before + 1);
    driver.Tap("btnGrid/guildDamageBtn");
    driver.Advance(1);
    driver.Tap("btnGrid/personDamageBtn");
    driver.Advance(1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_CLAN_RANK), loaded);
    EXPECT_TRUE(ranks.GetRankListByRankType(md::CLAN_RANK_TYPE_PERSONAL_DAMAGE));
}

TEST_F(GuildViewsTest, TheMembersTabTappedWhileTheGuildRankingLoadsShowsTheMembersOnceItEnds) {
    EnterAs({});
    // Holds the ranking's answer for two seconds, so the tap on the members' tab falls while the
    // first request is still open. The tap must not be lost, nor the guilds' late answer stay on
    // the members' tab.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_CLAN_RANK, .seconds = 2});
    UIManager::OpenWindow(WindowModel::GuildBossDamageRankView);
    const Ref<Node> window = driver.WaitFor(WindowModel::GuildBossDamageRankView);
    driver.Tap("btnGrid/personDamageBtn");
    const auto list =
        window->Find("panelContent/LeaderBoardBasePanel/rankListContent/rankScroll")->Get<RecyclingList>();
    const GuildRankData& ranks = GuildManager::Instance().GetGuildData().guildRankData();
    driver.WaitUntil("the members' ranking", [&] {
        // The list is null until its kind has been loaded, so the pointer is tested before its
        // size.
        const GuildRankList* members = ranks.GetRankListByRankType(md::CLAN_RANK_TYPE_PERSONAL_DAMAGE);
        return members && !members->empty();
    });
    driver.Advance(1);
    const GuildRankList& members = *ranks.GetRankListByRankType(md::CLAN_RANK_TYPE_PERSONAL_DAMAGE);
    EXPECT_EQ(
        driver.TextOf("panelContent/LeaderBoardBasePanel/topRankContent/GuildTopRankItem1/hasItemInfoContent/nameText"),
        PlainText(members[0]->GetRankName()));
    // Fewer than three members do not fill the podium: two members give -1 before the clamp and 0
    // rows after it.
    EXPECT_EQ(list->ItemCount(), std::max(static_cast<int>(members.size()) - 3, 0));
}

TEST_F(GuildViewsTest, TheTaskTrackCountsTowardsTheLargestBox) {
    EnterAs({});
    // Loads the tasks before the window opens, so that the track can be picked from the same data
    // the window will draw.
    driver.Await(TaskManager::Instance().ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_CLAN));
    const TaskPtr track = GuildTaskInfo::GetClanMaxActiveTask();
    ASSERT_TRUE(track) << "the guild has box tasks";
    driver.Open(WindowModel::GuildTaskView);
    // Waits for the line with the day's advert count as the sign that the window has been filled.
    driver.WaitForText("每日广告跳过次数");
    EXPECT_EQ(driver.TextOf("content/top/trackRow/trackText"),
              std::to_string(track->CurProgress()) + "/" + std::to_string(track->TotalProgress()));
}

// A skip whose reply was lost may have spent an advert of the day: the window reads the count again, as after one.
TEST_F(GuildViewsTest, ALostAdvertSkipReadsTheDaysAdvertCountAgain) {
    EnterAs({});
    driver.Await(TaskManager::Instance().ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_CLAN));
    const auto tasks = GuildTaskInfo::GetClanTaskList(false);
    // The skip needs a task that is still open. Taking the first unfinished one from the loaded
    // list keeps the test independent of particular task ids.
    const auto open = std::ranges::find_if(tasks, [](const TaskPtr& task) { return !task->IsTaskComplete(); });
    ASSERT_NE(open, tasks.end());
    driver.Open(WindowModel::GuildTaskView);
    driver.WaitForText("每日广告跳过次数");
    const std::string before = driver.TextOf("content/adCount");
    // Spoils the reply but not the server's work: the advert is spent although the client cannot
    // read the answer. The client therefore cannot work out the new count and has to ask for it.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_GET_AD_TASK_REWARD});
    driver.ExpectError("GetAdTaskReward response");
    driver.Await(TaskManager::ReqGetAdTaskRewardAsync(md::TASK_SYSTEM_TYPE_CLAN, (*open)->TaskId(),
                                                      Configs::ADVERTISE_ID_CLANMISSION));
    // Only a fresh read can change this text, because the garbled reply carries nothing usable.
    driver.WaitUntil("the count read again", [&] { return driver.TextOf("content/adCount") != before; });
}

// The count the rows were drawn with was read before the skip on its way, so another task's advert tapped then, or
// before the count is read again after it, would find the day's last advert spent.
TEST_F(GuildViewsTest, TheDaysLastAdvertSkipsOneTaskHoweverManyRowsAreTapped) {
    constexpr int kPlacement = Configs::ADVERTISE_ID_CLANMISSION;
    EnterAs([](standin::Player& player) {
        // Starts at 1 and so spends one view fewer than the daily limit: with a limit of 3 it
        // spends two and the window opens on 1/3.
        for (int view = 1; view < standin::ads::kDailyLimit; ++view) standin::ads::SpendView(player, kPlacement);
    });
    ports::HasMonthCard.Bind([](int card) { return card == Configs::MONTH_CARD_AD; });  // adverts end at once
    driver.Open(WindowModel::GuildTaskView);
    driver.WaitForText("每日广告跳过次数：1/3");
    const auto adverts = drive::FindTargets("btnAd");
    ASSERT_GE(adverts.size(), 2U) << "two open tasks offer a skip";
    // Both points are taken before the first tap, because the buttons may go once a skip is on its
    // way. The second tap must land where the other row's button stood, as a quick player's finger
    // would.
    const Vec2 first = drive::ReachablePoint(adverts[0]).value();
    const Vec2 second = drive::ReachablePoint(adverts[1]).value();
    const int reads = Server().TimesHandled(md::CMD_GET_AD_VIEWED_COUNT);
    // Keeps the first skip unanswered during the second tap. The other fault, set after the taps,
    // then holds back the count, which opens the second gap: the skip answered, the new count not
    // yet known.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_AD_TASK_REWARD});
    driver.TapAt(first);
    driver.TapAt(second);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_AD_VIEWED_COUNT});
    driver.WaitUntil("the count asked for again",
                     [&] { return Server().TimesHandled(md::CMD_GET_AD_VIEWED_COUNT) > reads; });
    EXPECT_THAT(drive::FindTargets("btnAd"), testing::IsEmpty()) << "offered before the count came";
    driver.WaitForText("每日广告跳过次数：0/3");
    // One request for two taps: the count goes from 1/3 to 0/3 and the second tap never reaches
    // the server.
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_AD_TASK_REWARD), 1);
}

TEST_F(GuildViewsTest, TheBossCannotBeSweptBeforeTodaysFirstChallenge) {
    EnterAs({});
    driver.Open(WindowModel::GuildBossView);
    const GuildBossBattleData& boss = GuildManager::Instance().GetGuildData().guildBossBattleData();
    // A total above zero is the sign that the day's record has come. The check after it, that as
    // many challenges remain as there are in total, makes sure that no challenge has been fought.
    driver.WaitUntil("the boss", [&boss] { return boss.TotalChallengeCount() > 0; });
    ASSERT_EQ(boss.RemainChallengeCount(), boss.TotalChallengeCount()) << "the veteran has not fought today";
    // The boss's picture, once loaded.
    driver.Advance(0.5f);
    ASSERT_FALSE(boss.GetBossIconUrl().empty());
    const auto picture = drive::FindTargets("content/middle/bossIcon").front()->Get<Image>()->GetSprite();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Name(), Sprite::Find(boss.GetBossIconUrl())->Name());
    const int sweeps = Server().TimesHandled(md::CMD_SWEEP_CLAN_BOSS);
    driver.Tap("content/bottom/btn/sweepBtn");
    driver.WaitFor(WindowModel::CommonMsgView);
    EXPECT_TRUE(driver.Shows("需完成一次挑战后才可扫荡"));
    // Gives a sweep that was sent in spite of the message time to reach the server, so that the
    // unchanged count below means something.
    driver.Advance(1);
    EXPECT_EQ(Server().TimesHandled(md::CMD_SWEEP_CLAN_BOSS), sweeps);
}

/// Before any boss reply there is no day's boss: the window fills nothing and the sweep does nothing, rather than
/// showing a boss of no challenges.
TEST_F(GuildViewsTest, TheBossWindowWithoutARecordFillsNothing) {
    // Set before entering, so that a request made on the way into the lobby is refused as well as
    // the window's own. Were one of them answered, the record would exist and the assertion below
    // would stop the test.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_CLAN_BOSS_BATTLE, .times = 5});
    driver.ExpectError("GetClanBossBattle refused");
    EnterAs({});
    ASSERT_FALSE(GuildManager::Instance().GetGuildData().guildBossBattleData().HasRecord());
    const Ref<Node> window = driver.Open(WindowModel::GuildBossView);
    driver.Advance(1);
    EXPECT_EQ(driver.TextOf("content/bottom/remainTimesText"), "");
    EXPECT_FALSE(window->Find("content/bottom/btn/challengeBtn")->Get<Selectable>()->Interactable())
        << "a challenge offered with no day's record";
    // The tap must pass without a trace: neither the message about used-up challenges, which would
    // treat a record not yet received as a count of zero, nor a question to confirm.
    driver.Tap("content/bottom/btn/sweepBtn");
    driver.Advance(0.2f);
    EXPECT_FALSE(driver.Shows("挑战次数不足！"));
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonMsgPopView));
}

// A buff the player has strengthened reads its bonus, its layer and the time it has left; the close stands in the row
// of the challenge, and the window ends under that row.
TEST_F(GuildViewsTest, TheBossWindowShowsAStrengthenedBuffAndEndsUnderItsButtons) {
    constexpr float kFramePadding = 100;
    EnterAs({});
    // The buff is bought before the window opens, so the window has to show it from the day's
    // record and not as the result of its own button.
    ASSERT_TRUE(driver.Await(GuildManager::Instance().ReqGuildBossBattleEnhAsync()));
    const Ref<Node> window = driver.Open(WindowModel::GuildBossView);
    driver.WaitForText("攻击力+5%");
    driver.Advance(1);
    EXPECT_EQ(driver.TextOf("content/bottom/buffContent/buffGrid/layer/layerNum"), "1/10");
    // A buff bought a moment ago has about a day left, so the hours read 24 or, once the first
    // second has gone, 23. The rest of the time is left open.
    EXPECT_THAT(driver.TextOf("content/bottom/buffContent/buffGrid/time/buffEndTime"),
                testing::MatchesRegex("2[34]:[0-9:]+"));

    // Screen bounds let parts with different parents be compared in one space.
    const auto bounds = [&](const char* path) { return window->Get<RectTransform>(path)->ScreenBounds(); };
    const Rect close = bounds("content/bottom/Bot/closeBtn");
    const Rect challenge = bounds("content/bottom/btn/challengeBtn");
    const Rect frame = bounds("content");
    EXPECT_NEAR(close.Center().y, challenge.Center().y, 1.0f);
    // Takes the smaller of the distances between the lower and between the upper edges, so the
    // check does not depend on which way y grows. An edge 40 units from the button's passes; a
    // strip of 100 or more on both sides fails.
    EXPECT_LT(std::min(std::abs(frame.min.y - challenge.min.y), std::abs(frame.max.y - challenge.max.y)), kFramePadding)
        << "an empty strip under the buttons";
}

/// The enhancement and the challenge are offered on the record that the window asks for as it opens, not before: a
/// day's enhancement already made, or a day's challenges used up, would otherwise be offered again while the record is
/// on its way.
TEST_F(GuildViewsTest, TheEnhanceAndChallengeButtonsWaitUnlitForTheDaysRecord) {
    EnterAs({});
    // Set after entering, so it holds back the window's own request. At one second the answer is
    // still out and both buttons must be dark, even if a record from an earlier load is at hand;
    // at two and a half it has come and both must be lit.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_CLAN_BOSS_BATTLE, .seconds = 2});
    const Ref<Node> window = driver.Open(WindowModel::GuildBossView);
    const auto enhance = window->Find("content/bottom/buffContent/IntensifyBtn")->Get<Selectable>();
    const auto challenge = window->Find("content/bottom/btn/challengeBtn")->Get<Selectable>();
    driver.Advance(1);
    EXPECT_FALSE(enhance->Interactable()) << "the enhancement lit while the day's record is on its way";
    EXPECT_FALSE(challenge->Interactable()) << "the challenge lit while the day's record is on its way";
    driver.Advance(1.5f);
    const GuildBossBattleData& boss = GuildManager::Instance().GetGuildData().guildBossBattleData();
    // These two are conditions of the test: were the enhancement made or the challenges used up,
    // dark buttons would be right and the checks below would blame the window.
    ASSERT_TRUE(boss.IsCanEnhance()) << "the veteran has not enhanced today";
    ASSERT_TRUE(boss.IsCanChallenge()) << "the veteran has not fought today";
    EXPECT_TRUE(enhance->Interactable());
    EXPECT_TRUE(challenge->Interactable());
}

// Opened again after a bargain, the window holds that bargain only once the list has answered.
TEST_F(GuildViewsTest, TheWelfareOffersNoBargainOrPurchaseWhileItsListIsOnItsWay) {
    EnterAs({});
    ASSERT_TRUE(driver.Await(GuildManager::Instance().ReqGuildWealBargainAsync()));
    // The list is held for two seconds and the buttons are read twice. After one second both are
    // dark; after two and a half the purchase is lit, while the bargain stays dark because it has
    // been made.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_CLAN_WEAL_BARGAIN_LIST, .seconds = 2});
    const Ref<Node> window = driver.Open(WindowModel::GuildWelfareView);
    const auto bargain = window->Find("content/buttons/bargainBtn")->Get<Selectable>();
    const auto buy = window->Find("content/buttons/buyBtn")->Get<Selectable>();
    driver.Advance(1);
    EXPECT_FALSE(bargain->Interactable()) << "a second bargain offered while the list is on its way";
    EXPECT_FALSE(buy->Interactable());
    driver.Advance(1.5f);
    EXPECT_FALSE(bargain->Interactable());
    EXPECT_TRUE(buy->Interactable());
    EXPECT_EQ(Server().TimesHandled(md::CMD_CLAN_WEAL_BARGAIN), 1);
}

// A bargain or purchase spends what lit its button, so a second tap before the answer would be refused.
TEST_F(GuildViewsTest, TheWelfareOffersNothingWhileABargainIsOnItsWay) {
    EnterAs({});
    const Ref<Node> window = driver.Open(WindowModel::GuildWelfareView);
    const auto bargain = window->Find("content/buttons/bargainBtn")->Get<Selectable>();
    const auto buy = window->Find("content/buttons/buyBtn")->Get<Selectable>();
    // The bargain button lights only with the list, so this wait also makes sure that the tap
    // below meets a lit button.
    driver.WaitUntil("the list", [&] { return bargain->Interactable(); });
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_CLAN_WEAL_BARGAIN, .seconds = 1});
    driver.Tap("content/buttons/bargainBtn");
    // Read straight after the tap, without letting time pass: the buttons must go dark with the
    // tap itself and not with the next redraw or the answer.
    EXPECT_FALSE(bargain->Interactable());
    EXPECT_FALSE(buy->Interactable());
    driver.WaitUntil("the purchase offered again", [&] { return buy->Interactable(); });
    EXPECT_FALSE(bargain->Interactable());
    EXPECT_EQ(Server().TimesHandled(md::CMD_CLAN_WEAL_BARGAIN), 1);
}

TEST_F(GuildViewsTest, TheChangeButtonPagesOnAndThrottles) {
    EnterAs(standin::guild::ForgetMembership);
    driver.Open(WindowModel::MainGuildView, {false});
    driver.WaitForText("加入公会");
    // Three open guilds make one short page: the next change starts over and shows the same three.
    driver.Tap("btnChange");
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Shows("赤焰军团"));
    // Half a second after the first change, this tap comes too soon and must bring the warning.
    driver.Tap("btnChange");
    driver.WaitForText("您操作太频繁了");
}

/// A row offers its buy button only from the guild level that its goods name and while today's limit lasts; below
/// that level it names the level that opens it instead of its limit, and a sold-out row shows its cover.
TEST_F(GuildViewsTest, TheShopsRowsFollowTheGuildLevelAndTheDaysLimit) {
    EnterAs({});
    md::UserShopping bolts;  // the five bolts a day, open from guild level 1
    bolts.set_id(1101001);
    bolts.set_count(5);
    bolts.set_shopbuytype(md::SHOP_BUY_TYPE_ITEM);
    // Buys the day's five bolts through a real request, so the server's own count makes the row
    // sold out.
    ASSERT_TRUE(driver.Await(SocketManager::SendPbMsgTask<md::CMD_USER_SHOPPING>(bolts)));
    md::Clan clan;
    Server().EditPlayer([&clan](standin::Player& player) { clan = *standin::guild::ListedClanOf(player); });
    // Changes a copy of the server's guild and hands it to the client, so only the client believes
    // in level 3. That level opens the goods of level 1 and still leaves those of level 4 locked.
    clan.set_level(3);
    MyGuild().UpdateBaseInfoWithMsg(clan);
    driver.Open(WindowModel::GuildShopView);
    driver.WaitForText("合金螺栓");
    driver.Advance(0.3f);

    struct Row {
        bool buy, soldOut, limit, condition;
        std::string conditionText;
        bool operator==(const Row&) const = default;
    };
    // Keyed by the name shown on the cell, since the order of the rows is not what is tested.
    std::map<std::string, Row> shown;
    for (const Ref<Node>& cell : drive::FindTargets("GuildShopListItem")) {
        // Asks for visibility through the parents, so a part under a hidden parent counts as
        // hidden.
        const auto on = [&cell](const char* path) { return cell->Get(path)->ActiveInHierarchy(); };
        shown[drive::LabelOf(*cell->Get("GoodsName"))] = {on("buyBtn"), on("soldOutBg"), on("limiteText"),
                                                          on("buyConditionDescText"),
                                                          drive::LabelOf(*cell->Get("buyConditionDescText"))};
        // Every price shows its coin once the icon has loaded.
        EXPECT_NE(cell->Get("buyBtn/content/currencyIcon")->Get<Image>()->GetSprite(), nullptr);
    }
    // One row for each state: sold out under its cover with the limit still shown, on sale with
    // button and limit, and locked with the level in place of both.
    const std::pair<std::string, Row> cases[] = {{"合金螺栓", {false, true, true, false, ""}},
                                                 {"符文石", {true, false, true, false, ""}},
                                                 {"洗练石", {false, false, false, true, "公会等级4解锁"}}};
    for (const auto& [name, row] : cases) {
        ASSERT_TRUE(shown.contains(name)) << name;
        const Row& seen = shown.at(name);
        // The condition's text is compared only where it is shown, because a hidden label may
        // still hold text that no player sees.
        EXPECT_TRUE(seen.buy == row.buy && seen.soldOut == row.soldOut && seen.limit == row.limit &&
                    seen.condition == row.condition && (!row.condition || seen.conditionText == row.conditionText))
            << name;
    }
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

// The war's stages follow the calendar, so these tests place the clock themselves: they set a day
// and hour, then open a window, and some move time on to reach the next stage.
class GuildWarViewsTest : public ClientTest {
protected:
    /// Sets both clocks to the coming week's day (0 is Monday) at that second of the day.
    void SetClock(int weekday, int64_t second) {
        standin::Clock& clock = Server().GetClock();
        clock.Set(standin::Clock::StartOfDay(standin::Clock::DayOf(clock.NextMonday()) + weekday) + second);
        ServerManager::SetServerTime(clock.Now());
    }
    // Moves the server's clock and copies it to the client. It runs no frames, so a window notices
    // the new time only when the driver advances or waits afterwards.
    void MoveClock(int64_t seconds) {
        Server().GetClock().Advance(seconds);
        ServerManager::SetServerTime(Server().GetClock().Now());
    }
    // The live record, by reference. The level window's tests write season values into it and pass
    // its address to the window.
    GuildWarData& War() { return GuildWarManager::Instance().GetGuildWarData(); }

    /// Fills the guild to its size with seeded players, who each keep to a route of their own; returns how many.
    static int FillTheGuildOnRoutes(standin::Player& me) {
        standin::World& world = me.GetWorld();
        const md::Clan guild = standin::guild::ListedClan(world, me.Role().clanid());
        // The size comes from the table row of the guild's current level. A guild that is already
        // full skips the loop, and the count below still gives the right answer.
        const auto size = static_cast<size_t>(Configs::Clan().At(guild.level()).MaxMemberNum);
        for (auto joined = standin::guild::MemberUids(world, guild.id()).size(); joined < size; ++joined) {
            standin::Player& member = world.CreatePlayer(1, 1, [](standin::Profile& p) { p.isSeeded = true; });
            standin::guild::JoinSeededGuild(member, 3);
        }
        int onRoutes = 0;
        // Counts over the whole guild and not just the newcomers, because seeded members who were
        // there before keep to routes too. The player, whose route is chosen by the tests, is not
        // meant to be counted.
        for (const std::string& uid : standin::guild::MemberUids(world, guild.id())) {
            if (world.FindPlayer(uid)->IsSeeded()) ++onRoutes;
        }
        return onRoutes;
    }
};

TEST_F(GuildWarViewsTest, TheHubMarksTheOwnTowerAndAsksAgainOnceWhenTheBattleStartsButNotOnceClosed) {
    EnterLobby();
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    // A minute before the battle of the first war day.
    SetClock(1, 24 * 3600 - 60);
    // Chosen while routes can still be adjusted, and before the hub opens, so that the hub has an
    // own tower to mark: the middle one, `tower2`.
    driver.Await(GuildWarManager::Instance().SetRoutineReq(md::CLAN_BATTLE_ROUTINE_MID));
    const Ref<Node> hub = driver.Open(WindowModel::GuildWarMainView);
    driver.WaitUntil("the towers", [this] { return !War().m_GuildWarRoutineData.m_enemyMemberDatasDic.empty(); });
    EXPECT_EQ(War().m_clanBattleType, md::CLAN_BATTLE_TYPE_ADJUST);
    const int onMid =
        War().m_GuildWarRoutineData.GetSelfTowerMemberNum(md::CLAN_BATTLE_ROUTINE_MID, md::CLAN_BATTLE_TYPE_ADJUST);
    EXPECT_EQ(driver.TextOf("field/selfTowers/tower2/labelBg/count"), std::to_string(onMid) + "/25");
    for (int tower = 1; tower <= 3; ++tower) {
        const std::string status = "/tower" + std::to_string(tower) + "/btnTower/status";
        // Only the middle one of the own towers may carry the mark. The enemy's towers are checked
        // with the same paths, since they are built alike and could be marked by mistake.
        EXPECT_EQ(hub->Find("field/selfTowers" + status)->ActiveSelf(), tower == 2) << tower;
        EXPECT_FALSE(hub->Find("field/enemyTowers" + status)->ActiveSelf()) << tower;
    }
    // The rank's star row takes 40 units for each star the next level needs.
    const GuildWarSeasonData& season = War().m_GuildWarSeasonData;
    const auto* rank = GuildWarData::GetLevelCfg(season.m_lvRankId);
    const auto* next = GuildWarData::GetLevelCfg(season.m_lvRankId + 1);
    ASSERT_TRUE(rank && next);
    EXPECT_FLOAT_EQ(hub->Find("season/btnLevel/level/stars/starBgNode")->Get<RectTransform>()->Width(),
                    40.0f * static_cast<float>(next->RankStar - rank->RankStar));
    // The timeline lights the stage that has begun once its picture has loaded; the battle's is still ahead.
    const auto stage = [&hub](int i) {
        // Gives an empty name while no picture is set, so a stage not yet loaded fails the
        // comparison instead of dereferencing null.
        const auto sprite = hub->Find("warInfo/timeline/stage" + std::to_string(i) + "/bg")->Get<Image>()->GetSprite();
        return sprite ? sprite->Name() : std::string();
    };
    EXPECT_EQ(stage(1), "common_yellow01_img_1");
    EXPECT_EQ(stage(2), "common_grey01_img_1");

    int infos = 0;
    // Added only once the hub has its towers, so the loading at its opening is not counted. The
    // handler writes to a local variable and must be removed before the test returns; `this` is
    // the owner it is removed by.
    EventDispatcher::Add(kGetClanBattleInfoRsp, {this, [&infos] { ++infos; }});
    // From 23:59 to 00:01, past the start of the battle. The three seconds after it leave room for
    // a hub that kept asking, so a count of exactly 1 means that it asked and then stopped.
    MoveClock(120);
    driver.Advance(3);
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(War().m_clanBattleType, md::CLAN_BATTLE_TYPE_BATTLE);
    EXPECT_THAT(driver.TextOf("field/selfTowers/tower2/labelBg/score"), testing::StartsWith("积分"));

    driver.Tap("btnReturn");
    driver.WaitForClosed(WindowModel::GuildWarMainView);
    // Goes on to late in the battle day with the hub closed. A timer that outlived the window
    // would ask again here and raise the count to 2.
    MoveClock(23 * 3600);
    driver.Advance(3);
    EXPECT_EQ(infos, 1);
    EventDispatcher::RemoveOwner(kGetClanBattleInfoRsp, this);
}

TEST_F(GuildWarViewsTest, TheTowersAndTheWarInfoStayAboveTheWindowWhenItIsRaisedAgain) {
    EnterLobby();
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    // Reads the root's order anew on each call, because the parts must keep their distance from
    // wherever the window stands: with the root at 100, the field is at 102, a tower's label at
    // 105 and the war's info at 110. A failed assertion leaves only this lambda, not the test.
    const auto expectLifted = [](const Ref<Node>& hub) {
        const Ref<Canvas> root = hub->GetComponent<Canvas>();
        ASSERT_TRUE(root);
        struct Case {
            const char* part;
            int above;
        };
        for (const Case& c : {Case{"field", 2}, Case{"warInfo", 10}, Case{"field/selfTowers/tower1/labelBg", 5}}) {
            const Ref<Canvas> canvas = hub->Find(c.part)->GetComponent<Canvas>();
            ASSERT_TRUE(canvas) << c.part;
            EXPECT_TRUE(canvas->overrideSorting) << c.part;
            EXPECT_EQ(canvas->sortingLayer, root->sortingLayer) << c.part;
            EXPECT_EQ(canvas->sortingOrder, root->sortingOrder + c.above) << c.part;
        }
    };
    const Ref<Node> hub = driver.Open(WindowModel::GuildWarMainView);
    expectLifted(hub);
    // Another page of the war opens above it, then the hub is asked for again and comes back on top.
    driver.Open(WindowModel::GuildPVPRecordView);
    const int before = hub->GetComponent<Canvas>()->sortingOrder;
    driver.Open(WindowModel::GuildWarMainView);
    // Makes sure that the hub really was raised. At an unchanged order the second check would only
    // repeat the first.
    ASSERT_GT(hub->GetComponent<Canvas>()->sortingOrder, before);
    expectLifted(hub);
}

TEST_F(GuildWarViewsTest, CoinDonationsEndWhileTheDiamondOneIsLeftAndEachRaisesTheBar) {
    EnterLobby();
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    SetClock(1, 10 * 3600);
    const Ref<Node> window = driver.Open(WindowModel::GuildPVPDonateView);
    driver.WaitForText("剩余次数:3");
    const auto interactable = [&](const char* kind) {
        return window->Find(std::string("content/") + kind + "/btnDonate")->Get<Selectable>()->Interactable();
    };
    const std::string start = driver.TextOf("content/progressText");
    for (int left = 2; left >= 0; --left) {
        driver.Tap("content/coin/btnDonate");
        // Waits for each donation's answer before the next tap, since the button is not offered
        // while one is on its way. Three donations bring the count to 2, 1 and 0.
        driver.WaitForText("剩余次数:" + std::to_string(left));
    }
    EXPECT_NE(driver.TextOf("content/progressText"), start);
    EXPECT_FALSE(interactable("coin"));
    EXPECT_TRUE(interactable("diamond"));
    // The dot is out although the diamond donation is still open, so that one does not keep it
    // lit.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::guild_War_Donate), 0);
}

// The counts that lit a button are spent while a donation is on its way, and may predate one made since until the
// window's read of them answers: neither offers a donation meanwhile.
TEST_F(GuildWarViewsTest, TheDonateButtonsWaitForTheDonationOnItsWayAndForTheCounts) {
    EnterLobby();
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    SetClock(1, 10 * 3600);
    Ref<Node> window = driver.Open(WindowModel::GuildPVPDonateView);
    driver.WaitForText("剩余次数:3");
    // Counts the lit buttons, from 0 to 2. It holds `window` by reference, so after the window is
    // opened again and assigned below it looks at the new one.
    const auto offered = [&window] {
        int count = 0;
        for (const char* kind : {"coin", "diamond"})
            count += window->Find(std::string("content/") + kind + "/btnDonate")->Get<Selectable>()->Interactable();
        return count;
    };
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_DONATE_CLAN_BATTLE, .seconds = 1});
    driver.Tap("content/coin/btnDonate");
    // Read with no time passed since the tap: a coin donation on its way darkens the diamond
    // button too.
    EXPECT_EQ(offered(), 0);
    driver.WaitForText("剩余次数:2");
    EXPECT_EQ(offered(), 2);
    EXPECT_EQ(Server().TimesHandled(md::CMD_DONATE_CLAN_BATTLE), 1);

    UIManager::CloseWindow(WindowModel::GuildPVPDonateView);
    driver.WaitForClosed(WindowModel::GuildPVPDonateView);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_DONATE_CLAN_BATTLE, .seconds = 1});
    // The counts of the first opening are still in the client here. Both buttons stay dark all the
    // same until the delayed read answers, a second later.
    window = driver.Open(WindowModel::GuildPVPDonateView);
    EXPECT_EQ(offered(), 0);
    driver.Advance(1.5f);
    EXPECT_EQ(offered(), 2);
}

TEST_F(GuildWarViewsTest, TheAttackWindowSellsExtraAttacksUntilThePriceListEnds) {
    EnterLobby();
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    SetClock(1, 10 * 3600);
    // The route is chosen on the day for adjusting; a day later, at the same hour, the battle is
    // on and the attack window can be opened.
    driver.Await(GuildWarManager::Instance().SetRoutineReq(md::CLAN_BATTLE_ROUTINE_TOP));
    MoveClock(24 * 3600);
    driver.Open(WindowModel::GuildWarMainView);
    driver.WaitUntil("the battle", [this] { return War().m_clanBattleType == md::CLAN_BATTLE_TYPE_BATTLE; });
    driver.Tap("bottom/btnStart");
    driver.WaitFor(WindowModel::GuildWarChallengeView);
    const int attacks = War().m_clanBattleFightTimes;
    const auto& prices = Configs::GlobalBaseConfig().At(625).IntArrayPara;
    // Each purchase must ask for the next price of the list and add one attack: starting from
    // `attacks`, the first gives `attacks` + 1. After as many purchases as there are prices,
    // another tap brings the limit's message and no question.
    for (size_t i = 0; i < prices.size(); ++i) {
        driver.Tap("content/addBtn");
        driver.WaitForText("是否花费" + std::to_string(prices[i]));
        driver.Tap("btnSure");
        driver.WaitForText("挑战次数：" + std::to_string(attacks + static_cast<int>(i) + 1));
    }
    driver.Tap("content/addBtn");
    driver.WaitFor(WindowModel::CommonMsgView);
    EXPECT_TRUE(driver.Shows("可购买次数已达上限"));
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonMsgPopView));
}

TEST_F(GuildWarViewsTest, ATowerCountsEveryMemberOnItsRoutePastTheFirstTen) {
    int onRoutes = 0;
    // The edit writes the number of members on routes into a local variable, for comparison with
    // the towers at the end.
    EnterLobby([&onRoutes](standin::Player& me) { onRoutes = FillTheGuildOnRoutes(me); });
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    SetClock(1, 10 * 3600);
    driver.Open(WindowModel::GuildWarMainView);
    driver.WaitForText("/25");
    driver.Advance(1);
    int shown = 0;
    int most = 0;
    for (int tower = 1; tower <= 3; ++tower) {
        const std::string count = driver.TextOf("field/selfTowers/tower" + std::to_string(tower) + "/labelBg/count");
        // Takes the number before the slash: "12/25" gives 12.
        const int members = std::stoi(count.substr(0, count.find('/')));
        shown += members;
        most = std::max(most, members);
    }
    // With ten or fewer on each route, a client that read only the first page would pass as well.
    // The sum alone could not show the difference.
    ASSERT_GT(most, 10) << "one route holds more than a first page of ten";
    EXPECT_EQ(shown, onRoutes);
}

TEST_F(GuildWarViewsTest, TheDefenceListStartsAtTheFirstRowOnEveryRedraw) {
    EnterLobby([](standin::Player& me) { FillTheGuildOnRoutes(me); });
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    SetClock(1, 10 * 3600);
    driver.Open(WindowModel::GuildWarMainView);
    driver.WaitForText("/25");
    // The route with the most members, so that its rows do not all fit.
    int fullest = 1;
    for (int route = 2; route <= 3; ++route) {
        auto& routes = War().m_GuildWarRoutineData;
        const auto routine = static_cast<md::CLAN_BATTLE_ROUTINE>(route);
        const auto most = static_cast<md::CLAN_BATTLE_ROUTINE>(fullest);
        // Only a strictly larger route replaces the one held, so the lower number wins a tie.
        // Route numbers serve as tower numbers in the path tapped below.
        if (routes.GetSelfTowerMemberNum(routine, md::CLAN_BATTLE_TYPE_ADJUST) >
            routes.GetSelfTowerMemberNum(most, md::CLAN_BATTLE_TYPE_ADJUST)) {
            fullest = route;
        }
    }
    driver.Tap("field/selfTowers/tower" + std::to_string(fullest) + "/btnTower");
    const Ref<Node> window = driver.WaitFor(WindowModel::GuildWarDefendView);
    driver.Advance(1);
    const Ref<Node> list = window->Find("content/listBox/memberList");
    list->Get<ScrollRect>()->SetVerticalNormalizedPosition(0);
    driver.Advance(1);
    ASSERT_FALSE(ShowsFirstRow(list)) << "too few rows to scroll";
    // The event alone asks for the redraw; no data changes, so the first row can only come back
    // because the redraw itself returns to the top.
    EventDispatcher::Fire(kGetClanBattleMemberInfoMsg);
    driver.Advance(1);
    EXPECT_TRUE(ShowsFirstRow(list));
}

TEST_F(GuildWarViewsTest, ATowerIsTakenFromItsDefenceListAndAHiddenMemberStandsAboveTheDescription) {
    EnterLobby(standin::guild::TakeCaptaincy);
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    SetClock(1, 10 * 3600);
    driver.Open(WindowModel::GuildWarMainView);
    driver.WaitForText("/25");
    driver.Tap("field/selfTowers/tower3/btnTower");
    const Ref<Node> window = driver.WaitFor(WindowModel::GuildWarDefendView);
    driver.Tap("content/bottom/btnDefend");
    driver.WaitForText("已驻守");
    EXPECT_EQ(War().GetClanClanBattleRoutine(), md::CLAN_BATTLE_ROUTINE_BOT);
    const std::string me = LobbyPlayerDataManager::Instance().Uid();
    // Taken before the hiding, while the player stands among the shown members, and used to find
    // the own row by uid.
    const auto listed = War().m_GuildWarRoutineData.GetMyMemberShowList(md::CLAN_BATTLE_ROUTINE_BOT);
    ASSERT_TRUE(listed);
    const auto mine = std::ranges::find(*listed, me, &md::ClanBattleMember::uid);
    ASSERT_TRUE(mine != listed->end());
    // The fight value stands beside its icon as a bare number.
    const std::vector<std::string> rows = driver.TextsIn("content/listBox/memberList");
    EXPECT_THAT(rows, testing::Contains(std::to_string(mine->baseinfo().roleinfo().bestfightvalue())));
    EXPECT_THAT(rows, testing::Not(testing::Contains(testing::HasSubstr("战力"))));
    // A member's avatar opens no profile from here.
    driver.Tap("HeadItem");
    driver.Advance(1);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::PlayerInfoView));

    // Hiding moves the member above the description row; the list then has one row more than members.
    driver.Tap("btnHide");
    driver.WaitForText("以上成员对敌方隐藏");
    // Hiding one of five members leaves four below the description row and one above it, six rows
    // in all.
    EXPECT_EQ(War().m_GuildWarRoutineData.GetMyMemberHideList(md::CLAN_BATTLE_ROUTINE_BOT)->size(), 1u);
    EXPECT_EQ(window->Find("content/listBox/memberList")->Get<RecyclingList>()->ItemCount(),
              static_cast<int>(listed->size()) + 1);
}

TEST_F(GuildWarViewsTest, TheLevelWindowCountsStarsTowardsTheNextLevelAndBeyondTheLast) {
    EnterLobby();
    GuildWarSeasonData& season = War().m_GuildWarSeasonData;
    struct Case {
        int level, stars, round, won;
        int slots, lit;
        std::string beyond, victories, rate;
    };
    // Rank levels begin at 0 and 3 stars; the last, 7, at 33.
    for (const Case& c : {Case{1, 2, 0, 0, 3, 2, "", "0/0", "0.0%"}, Case{7, 37, 3, 1, 0, 0, "x4", "1/3", "33.33%"},
                          Case{7, 30, 3, 2, 0, 0, "", "2/3", "66.67%"}}) {
        season.m_lvRankId = c.level;
        season.m_LvRankScore = c.stars;
        season.m_totalRound = c.round;
        season.m_totalWinRound = c.won;
        const Ref<Node> window = driver.Open(WindowModel::GuildWarLevelInfoView, {&War()});
        const Ref<Node> slots = window->Find("Win/level/stars/starBgNode");
        const auto active = [](const Ref<Node>& row) {
            // Counts only the active marks, because a row may keep marks it does not need switched
            // off.
            return std::ranges::count_if(row->Children(), [](const Ref<Node>& mark) { return mark->ActiveSelf(); });
        };
        EXPECT_EQ(window->Find("Win/level/stars")->ActiveSelf(), c.slots > 0) << c.level;
        if (c.slots > 0) {
            EXPECT_EQ(active(slots), c.slots);
            EXPECT_EQ(active(window->Find("Win/level/stars/starNode")), c.lit);
            EXPECT_FLOAT_EQ(slots->Get<RectTransform>()->Size().x, 60.0f * c.slots);
        } else {
            EXPECT_EQ(driver.TextOf("Win/level/starNode2/starText"), c.beyond);
        }
        // The first reward starts in the middle of its list, the others follow it to the right.
        const Ref<Node> rewards = window->Find("Win/winRewards");
        const auto& cells = rewards->Get<ScrollRect>()->content->GetNode()->Children();
        // Skips cells that are switched off, so the first reward the player sees is the one
        // measured.
        const auto first = std::ranges::find_if(cells, [](const Ref<Node>& cell) { return cell->ActiveSelf(); });
        ASSERT_NE(first, cells.end());
        EXPECT_NEAR((*first)->Get<RectTransform>()->ScreenBounds().Center().x,
                    rewards->Get<RectTransform>()->ScreenBounds().Center().x, 1.0f);
        EXPECT_EQ(driver.TextOf("Win/victoryText"), c.victories);
        EXPECT_EQ(driver.TextOf("Win/rateText"), c.rate);
        driver.Tap("Win/btnReturn");
        driver.WaitForClosed(WindowModel::GuildWarLevelInfoView);
    }
}

// Level 8 has no row of its own. Its 40 stars are not measured against the last level's 33, which
// would give "x7"; the window takes the layout of the top level and shows "x0".
TEST_F(GuildWarViewsTest, TheLevelWindowCountsTheStarsOfALevelWithoutARowAsTheTopsWithNone) {
    EnterLobby();
    GuildWarSeasonData& season = War().m_GuildWarSeasonData;
    season.m_lvRankId = 8;  // past the last level, 7
    season.m_LvRankScore = 40;
    const Ref<Node> window = driver.Open(WindowModel::GuildWarLevelInfoView, {&War()});
    EXPECT_FALSE(window->Find("Win/level/stars")->ActiveSelf());
    EXPECT_TRUE(window->Find("Win/level/starNode2")->ActiveSelf());
    EXPECT_EQ(driver.TextOf("Win/level/starNode2/starText"), "x0");
}

TEST_F(GuildWarViewsTest, TheBoardAsksForEachKindOnceAnOpeningAndShowsTheOwnGuildApart) {
    EnterLobby();
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    SetClock(5, 10 * 3600);
    // The window asks for one kind when it opens; tapping week, season and week again then adds
    // only the other one, so the total is two more than this number. It does not matter which kind
    // comes first.
    const int before = Server().TimesHandled(md::CMD_GET_LEADER_BOARD_DATA);
    driver.Open(WindowModel::GuildPVPRankView);
    driver.WaitUntil("the board",
                     [this, before] { return Server().TimesHandled(md::CMD_GET_LEADER_BOARD_DATA) > before; });
    driver.Advance(1);
    for (const char* kind : {"content/btnWeek", "content/btnSeason", "content/btnWeek"}) {
        driver.Tap(kind);
        driver.Advance(1);
    }
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_LEADER_BOARD_DATA), before + 2);
    driver.Tap("content/btnSeason");
    driver.WaitForText(MyGuild().guildName());
    EXPECT_NE(driver.TextOf("content/mine/GuildMyRankItem/rankText"), "");
    driver.Tap("content/btnReward");
    driver.WaitFor(WindowModel::MazeRankRewardView);
}

TEST_F(GuildWarViewsTest, TheSeasonCardSendsThePlayerToTheShopWhenShortAndElseCountsDown) {
    EnterLobby([](standin::Player& player) {
        // Grants the difference to what the player holds, so the purse is at 299 whatever the seed
        // gave: one coin short of the price of 300. The single coin granted later makes it exactly
        // enough.
        player.Grant(ToInt(EItemType::FireCoin), 299 - player.Count(ToInt(EItemType::FireCoin)));
    });
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    SetClock(2, 10 * 3600);
    driver.Await(GuildWarManager::Instance().GetClanBattleSeasonData());
    driver.Open(WindowModel::GuildPVPCardBuyView);
    EXPECT_EQ(driver.TextOf("Win/buyBtn/costContent/costNum"), "300");
    driver.Tap("Win/buyBtn");
    driver.WaitFor(WindowModel::ShopQuickBuyPopView);
    // Being sent to the shop must not mark the card as bought.
    EXPECT_FALSE(War().m_GuildWarSeasonData.m_isBoughtCard);
    UIManager::CloseWindow(WindowModel::ShopQuickBuyPopView);

    Server().EditPlayer([](standin::Player& player) { player.Grant(ToInt(EItemType::FireCoin), 1); });
    driver.Tap("Win/buyBtn");
    driver.WaitForText("已购买");
    EXPECT_TRUE(War().m_GuildWarSeasonData.m_isBoughtCard);
    EXPECT_THAT(driver.TextOf("Win/textRestTime"), testing::StartsWith("剩余"));
}

/// The war shop asks for the bag's record itself: the goods that a backpack level opens stay locked, with the level
/// to reach, until the player has won it, whether or not anything else asked for the record before.
TEST_F(GuildWarViewsTest, TheWarShopLocksTheGoodsOfABagLevelUntilItIsWon) {
    // Returns an edit that records a victory on each level from 1 to `levels`, so the same helper
    // serves both at entry and later while the game is running.
    const auto winBagLevels = [](int levels) {
        return [levels](standin::Player& player) {
            md::UpdateInstanceResult won;
            won.set_battleoutcome(md::BATTLE_OUTCOME_VICTORY);
            for (int level = 1; level <= levels; ++level) standin::backpack::RecordResult(player, level, won);
        };
    };
    EnterLobby(winBagLevels(4));
    ASSERT_FALSE(BackpackManager::Instance().backpackSynData) << "the shop, not the lobby, asks for the record";
    // The goods, by name: the text that stands where the price would, or the price.
    const auto shownGoods = [this] {
        driver.Open(WindowModel::GuildPVPShopView);
        driver.WaitForText("磁暴核心");
        driver.Advance(0.3f);
        std::map<std::string, std::string> shown;
        for (const Ref<Node>& cell : drive::FindTargets("GuildPVPShopListItem")) {
            const bool locked = cell->Get("limitText")->ActiveInHierarchy();
            // Exactly one of the two must be visible in a row: the lock's text or the group with
            // the buy button.
            EXPECT_NE(locked, cell->Get("btnGroup")->ActiveInHierarchy()) << drive::LabelOf(*cell->Get("title"));
            shown[drive::LabelOf(*cell->Get("title"))] =
                drive::LabelOf(*cell->Get(locked ? "limitText" : "btnGroup/buyBtn/CostItem/textCost"));
        }
        UIManager::CloseWindow(WindowModel::GuildPVPShopView);
        driver.Advance(0.3f);
        return shown;
    };
    // With four levels won, the rune stones are locked and name level 5; once that is won they
    // show their price of 90. The other goods cost 120 both times, which shows that the lock
    // follows the level and not the whole shop.
    const std::map<std::string, std::string> cases[] = {{{"符文石", "背包等级5解锁"}, {"磁暴核心", "120"}},
                                                        {{"符文石", "90"}, {"磁暴核心", "120"}}};
    for (const auto& expected : cases) {
        const auto shown = shownGoods();
        for (const auto& [name, text] : expected) EXPECT_EQ(ValueOr(shown, name), text) << name;
        // Prepares the next pass: the fifth level is won on the server while the client still
        // holds the older record.
        Server().EditPlayer(winBagLevels(5));
    }
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

class GuildWindowTest : public ClientTest {};

TEST_F(GuildWindowTest, ClosingTheGuildBringsBackTheCoinBarOfThePageUnderItOrOfTheBattleAfterAFight) {
    EnterLobby();
    struct Case {
        EFuncType lobbyPage;
        Args args;
        EFuncType restored;
    };
    // The last case differs from the one before it only in the second argument: the page under the
    // guild is the castle both times, but after a fight the battle's coin bar has to come back.
    for (const Case& c :
         {Case{EFuncType::Battle, {false}, EFuncType::Battle}, Case{EFuncType::Castle, {false}, EFuncType::Castle},
          Case{EFuncType::Castle, {false, true}, EFuncType::Battle}}) {
        const auto lobby = UIManager::GetWindow<UIMainView>(WindowModel::UIMainView);
        ASSERT_TRUE(lobby);
        driver.Await(lobby->OnBottomFuncBtnsClick(c.lobbyPage));
        ASSERT_EQ(lobby->NowFuncType(), c.lobbyPage);
        driver.Open(WindowModel::MainGuildView, c.args);
        // Stays empty if no event comes, so a close that restores nothing fails the comparison
        // too. The handler is added after the guild has opened, so the opening's own refresh is
        // not taken for the close's, and it is removed before `page` goes out of scope.
        std::optional<EFuncType> page;
        EventDispatcher::Add(kNeedRefreshCoinBar, {this, [&page](EFuncType shown) { page = shown; }});
        UIManager::CloseWindow(WindowModel::MainGuildView);
        driver.WaitForClosed(WindowModel::MainGuildView);
        EventDispatcher::RemoveOwner(kNeedRefreshCoinBar, this);
        EXPECT_EQ(page, c.restored) << EnumName(c.lobbyPage) << " " << c.args.size();
    }
}

TEST_F(GuildWindowTest, TheBossPopUpOfALoginOpensTheGuildOverTheBaseAndItsReturnGoesBackToThePlayersTab) {
    Server().EditPlayer(drive::MakeVeteran);
    driver.Login();
    const auto lobby = UIManager::GetWindow<UIMainView>(WindowModel::UIMainView);
    // The starting tab is the one the return button must lead back to at the end; the pop-up
    // itself moves the lobby to the castle in between.
    ASSERT_EQ(lobby->NowFuncType(), EFuncType::Battle);
    driver.WaitForLoginPopUps("the guild boss's pop-up", [] { return UIManager::IsOpen(WindowModel::GuildBossView); },
                              {WindowModel::MainGuildView, WindowModel::GuildBossView});
    EXPECT_EQ(lobby->NowFuncType(), EFuncType::Castle);
    driver.Tap("GuildBossView/closeBtn");
    // Other login pop-ups may follow the boss. Each round closes what they have opened, keeping
    // the lobby, its title and the guild, and reports not done, so the series is looked at again
    // until it has run out. The guild must stay open, because its return button is tapped next.
    driver.WaitUntil("the rest of the series", [&] {
        if (!PopPipelineSystem::Instance().IsRunning()) return true;
        UIManager::CloseAllWindow({WindowModel::UIMainView, WindowModel::MainTitleView, WindowModel::MainGuildView});
        return false;
    });
    driver.Tap("GuildMainPanel/btnReturn");
    driver.WaitForClosed(WindowModel::MainGuildView);
    driver.WaitUntil("the battle tab", [&] { return lobby->NowFuncType() == EFuncType::Battle; });
}

}  // namespace
}  // namespace wk
