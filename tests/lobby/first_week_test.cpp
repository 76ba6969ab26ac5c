#include <gmock/gmock.h>

#include "config/tables/activity.h"
#include "config/tables/task_list.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/sign_in_manager.h"
#include "lobby/tasks/task_manager.h"
#include "lobby/timed_events/feature_preview_manager.h"
#include "lobby/timed_events/novice_seven_activity_manager.h"
#include "lobby/timed_events/novice_seven_sprint_manager.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/commerce/ctl_sign.pb.h"
#include "proto/session/cmdpkg.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using testing::ElementsAre;
using enum WindowModel;

// The ten chest tasks are numbered 601010, 601020 and so on up to 601100, each one step after the
// last.
constexpr int kFirstChest = 601010;
constexpr int kChestStep = 10;
constexpr int kDay2LevelTask = 600220;

NoviceSevenActivityManager& FirstWeek() { return NoviceSevenActivityManager::Instance(); }
int Dot(const char* id) { return RedDotManager::getRedDotCount(id); }
bool IconShows(EFuncType function) { return LobbyIconListManager::Instance().getIconData(ToInt(function))->isShow(); }

TEST(SevenDayChallenge, TheTrackRunsEvenlyFromChestToChest) {
    // The chests open at 40, 100, 160, 220, ..., 560 and 650 points.
    for (const auto& [points, fill] :
         {std::pair(0, 0.f), {20, 0.05f}, {220, 0.4f}, {605, 0.95f}, {650, 1.f}, {900, 1.f}}) {
        // Every chest record carries the same point total, and each chest fills a tenth of the
        // track however many points lie before it. So 20 points is half the way to the first chest
        // at 40, giving 0.05, and 605 is halfway from 560 to 650, giving 0.9 + 0.05. Beyond the
        // last chest, 900 points stay at 1.
        md::GetNoobTaskListRsp reply;
        for (int chest = 0; chest < 10; ++chest) {
            md::TaskData* record = reply.mutable_totalactivitytask()->add_tasklist();
            record->set_taskid(kFirstChest + chest * kChestStep);
            record->set_processcnt(points);
        }
        NoviceSevenActivityChallengePanelData page;
        page.Update(reply);
        EXPECT_FLOAT_EQ(page.TrackFill(), fill) << points;
    }
}

TEST_F(ClientTest, TheFirstWeeksWindowsPopUpInTurnAtLogin) {
    Server().EditPlayer(drive::MakeVeteran);
    driver.Login();
    // The sign-in window comes first; the challenge window is waited for only after the first one
    // is closed.
    driver.WaitFor(NoviceSevenSignView);
    driver.Tap("NoviceSevenSignView/btnClose");
    driver.WaitFor(NoviceSevenActivityView);
}

class FirstWeekTest : public LobbyTest {
protected:
    // Reads the balance from the server's player, not from the client, so it shows what was really
    // paid. The lambda writes to a local by reference, which works because the edit has run by the
    // time EditPlayer returns.
    int Diamonds() {
        int count = 0;
        Server().EditPlayer([&count](standin::Player& player) { count = player.Count(ToInt(EItemType::Diamond)); });
        return count;
    }
    // Moves only the server's clock by whole days. The client must then run for a while, or it
    // would still act on the old day when the test looks at it.
    void PassDays(int days) {
        Server().GetClock().Advance(days * standin::kSecondsPerDay);
        driver.Advance(35);  // A heartbeat brings the new time.
    }
    // Also serves as a check that a reward window came up, since it waits for one before closing
    // it. Call it after each claim that shows rewards, so that the window does not stay open over
    // the next step.
    void DismissRewards() {
        driver.WaitFor(CommonRewardView);
        UIManager::CloseWindow(CommonRewardView);
        driver.Advance(0.5f);
    }
};

TEST_F(FirstWeekTest, TheChallengeOpensDayByDayAndOneTapClaimsADay) {
    const auto& page = FirstWeek().GetChallengePanelData();
    driver.Tap("iconNoviceAction");
    driver.Tap("2天");
    driver.WaitForText("暂未解锁");
    driver.ExpectError("GetTaskRewardList refused");
    // The same locked day is tried without the UI: even if the client sends the claim, the server
    // must refuse it, and the awaited result is false.
    EXPECT_FALSE(driver.Await(TaskManager::ClaimAndShow(md::TASK_SYSTEM_TYPE_NOOB, {kDay2LevelTask})));

    // The claim's reply says what it took, so while the list read after it is on its way nothing is offered again.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_NOOB_TASK_LIST, .seconds = 5});
    driver.Tap("receiveBtn");
    DismissRewards();
    // The delayed list has not arrived yet, so these two checks can pass only if the claim's own
    // reply marked the tasks as received.
    EXPECT_THAT(page.GetDayDatasCanGetRewardIDListByDayCount(1), testing::IsEmpty());
    EXPECT_TRUE(page.GetDayDataByDayIndex(1)->listData.back().IsHaveReceivedReward());
    driver.Advance(5);
    driver.Tap("btnCloseBox");
    DismissRewards();
    EXPECT_TRUE(page.progressTaskList.front().IsHaveReceivedReward());
    EXPECT_EQ(Dot(RedDotID::NoviceSevenAct_Task), 0) << "locked days do not count";

    Server().EditPlayer([](standin::Player& player) { player.Publish(standin::BattleEnded{1, 1, false, 1, 120}); });
    // Nothing is tapped or fetched here: the open page must pick up the progress made on the
    // server by itself.
    driver.WaitForText("120/300");

    PassDays(1);
    // The second day has now opened, so its finished login task counts, where the same dot stood
    // at 0 a day earlier.
    EXPECT_EQ(Dot(RedDotID::NoviceSevenAct_Task), 1);
    driver.Tap("2天");
    driver.Tap("receiveBtn");
    DismissRewards();
    EXPECT_TRUE(driver.Shows("累计登录2天")) << "the chosen day stays";
}

TEST_F(FirstWeekTest, AnyTaskNoticeRefetchesTheChallengeEvenOneWhoseBodyDoesNotDecode) {
    // A list request still under way from login would be mistaken for a refetch if it were handled
    // after the count is taken, so a second passes first.
    driver.Advance(1);
    // Sends a hand-built packet, so the status and the body can be combined freely, and reports
    // whether the server handled at least one more list request within a second.
    const auto noticeRefetches = [this](uint32_t status, const std::string& body) {
        const int before = Server().TimesHandled(md::CMD_GET_NOOB_TASK_LIST);
        cmdpkg::CmdPacket packet;
        packet.mutable_head()->set_cmd(md::CMD_NOTICE_CHANGE_TASK);
        packet.mutable_head()->set_statuscode(status);
        packet.set_body(body);
        Server().SendRaw(packet.SerializeAsString());
        driver.Advance(1);
        return Server().TimesHandled(md::CMD_GET_NOOB_TASK_LIST) > before;
    };
    EXPECT_TRUE(noticeRefetches(0, md::NoticeChangeTask().SerializeAsString())) << "an empty list";
    driver.ExpectError("解析失败");
    // The body fails to parse and an error is logged, yet the list is still fetched: the refetch
    // must not depend on what the notice says.
    EXPECT_TRUE(noticeRefetches(0, "\x0A\xFF\xFF"));
    driver.ExpectError("pb消息错误");
    // A nonzero status is the one case that stops the refetch, as the packet is reported as an
    // error instead.
    EXPECT_FALSE(noticeRefetches(1, ""));
}

TEST_F(FirstWeekTest, ADayIsSignedOnceAndAMissedOneIsMadeUpByAnAdvert) {
    const auto& days = FirstWeek().GetSignPanelData().days;
    const int before = Diamonds();
    driver.Tap("iconNoviceSignIn");
    driver.Tap("item1/canGetBtn");
    DismissRewards();
    EXPECT_EQ(Dot(RedDotID::NoviceSevenAct_Sign), 0);
    driver.ExpectError("UserSign refused");
    // Day 1 is already signed, day 4 has not come and day 8 lies past the week. The balance below
    // must hold just the 100 diamonds of the first signing.
    for (const int refused : {1, 4, 8}) driver.Await(FirstWeek().UserSign(refused));
    EXPECT_EQ(Diamonds(), before + 100);

    PassDays(2);
    // Two days on it is day 3, which can be signed as usual, while day 2 was missed and is offered
    // through its own button.
    EXPECT_TRUE(days.at(3).HasCanGetReward());
    driver.Tap("item2/resignBtn");
    DismissRewards();
    EXPECT_TRUE(days.at(2).IsAlreadyGet());
}

TEST_F(FirstWeekTest, ADaySignedAgainBeforeItsReplyCameIsNotSent) {
    const int before = Diamonds();
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_USER_SIGN, .seconds = 2});
    auto first = FirstWeek().UserSign(1);
    // The first call is still waiting for its delayed reply, so the second must return without
    // sending. The server then counts one request and pays 100 diamonds once.
    driver.Await(FirstWeek().UserSign(1));
    driver.Await(std::move(first));
    DismissRewards();
    EXPECT_EQ(Server().TimesHandled(md::CMD_USER_SIGN), 1);
    EXPECT_EQ(Diamonds(), before + 100);
}

TEST_F(FirstWeekTest, ADaySignedStaysSignedWhenTheListReadAfterItFails) {
    const auto& days = FirstWeek().GetSignPanelData().days;
    ASSERT_TRUE(days.at(1).HasCanGetReward());
    // The signing itself succeeds and only the list read that follows is refused, so the signed
    // state has to come from the signing's reply. Otherwise the old list would keep day 1
    // claimable.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_USER_SIGN_LIST});
    driver.ExpectError("GetUserSignList refused");
    driver.Await(FirstWeek().UserSign(1));
    DismissRewards();
    EXPECT_TRUE(days.at(1).IsAlreadyGet()) << "the signed day offered again";
    EXPECT_EQ(Dot(RedDotID::NoviceSevenAct_Sign), 0);
}

TEST_F(FirstWeekTest, ADaySignedStaysSignedBeforeTheListReadAfterItComes) {
    const auto& days = FirstWeek().GetSignPanelData().days;
    ASSERT_TRUE(days.at(1).HasCanGetReward());
    // Unlike a refusal, a dropped request brings no answer at all, so the day must be marked
    // without waiting for the list or for an error.
    Server().Inject({.kind = standin::Fault::Kind::Drop, .command = md::CMD_GET_USER_SIGN_LIST});
    driver.Await(FirstWeek().UserSign(1));
    EXPECT_TRUE(days.at(1).IsAlreadyGet()) << "the signed day offered again";
}

TEST_F(FirstWeekTest, AfterTheSeventhDayAllClosesAndTheSprintPaysOnce) {
    // These values put the player first in both the level race and the fight value race, which the
    // payout below relies on.
    Server().EditPlayer([](standin::Player& player) {
        player.Role().set_battlelevel(99);
        player.Role().set_bestfightvalue(999'999);
    });
    const int before = Diamonds();
    driver.Tap("iconSevenDaysRush");
    driver.WaitFor(NoviceSevenSprintView);
    PassDays(7);
    // The window was left open on purpose: the end of the week must close it as well as hide the
    // three icons.
    EXPECT_FALSE(driver.IsOpen(NoviceSevenSprintView));
    for (const auto icon : {EFuncType::NoviceAction, EFuncType::NoviceSignIn, EFuncType::SevenDaysRush}) {
        EXPECT_FALSE(IconShows(icon)) << ToInt(icon);
    }
    PassDays(1);
    // The exact sum, 1000 for each of two races, would also expose a race paid twice.
    EXPECT_EQ(Diamonds(), before + 2 * 1000) << "first in both races";
}

TEST_F(FirstWeekTest, ASprintRewardStripIsACellWideForOneRewardAndCappedForTwo) {
    // Last of the race, where the rank band pays one reward.
    Server().EditPlayer([](standin::Player& player) { player.Role().set_battlelevel(1); });
    driver.Open(NoviceSevenSprintView);
    driver.WaitForText("20k");
    const auto width = [this](std::string_view strip) { return driver.Find(strip)->Get<RectTransform>()->Width(); };
    // A strip with one reward is one cell of 120 wide. Two cells would need at least 240, so the
    // top rank's strip stops at the cap of 180.
    EXPECT_EQ(width("TopRankItem1/hasItemInfoContent/rewardList"), 180);
    EXPECT_EQ(width("mineContent/mineItem/rewardList"), 120);
}

TEST_F(FirstWeekTest, AnAbandonedFetchOfTheSprintLeavesNoRanksBehind) {
    constexpr auto kRace = md::LB_TYPE_RANK_SEVEN_DAY_RUSH;
    auto& sprint = NoviceSevenSprintManager::Instance();
    // The result is dropped and the data cleared while this fetch is still under way. Pages of it
    // that arrive later must not mix with those of the fetch awaited below.
    sprint.GetLeaderBoardData(kRace);
    sprint.clearAllPanelData();
    EXPECT_TRUE(sprint.getPanelData(kRace).getTop3Data().at(2).isNoInfo());
    driver.Await(sprint.GetLeaderBoardData(kRace));

    const auto rest = sprint.getPanelData(kRace).getLeftListData();
    // The top three are kept apart, so 43 ranked players leave 40 here, the last with index 43.
    // Ranks left over from the abandoned fetch would make the list longer.
    ASSERT_EQ(rest.size(), 40u) << "42 seeded players and this one, over three pages";
    EXPECT_EQ(rest.back().getIndex(), 43);
    // The list starts at rank 4, so position 6 is rank 10 and position 7 is rank 11, on either
    // side of the band's edge.
    EXPECT_EQ(rest.at(6).GetRewardList().at(0).count, 300) << "rank 10 ends its band";
    EXPECT_EQ(rest.at(7).GetRewardList().at(0).count, 150);
}

TEST_F(FirstWeekTest, ASprintAskedForAgainWhileShownListsEachRankOnce) {
    constexpr auto kRace = md::LB_TYPE_RANK_SEVEN_DAY_RUSH;
    auto& sprint = NoviceSevenSprintManager::Instance();
    driver.Await(sprint.GetLeaderBoardData(kRace));
    // The first result is still held when this fetch starts, so its pages must replace the old
    // ranks. Appending them would give more than 40 entries.
    driver.Await(sprint.GetLeaderBoardData(kRace));
    const auto rest = sprint.getPanelData(kRace).getLeftListData();
    ASSERT_EQ(rest.size(), 40u);
    EXPECT_EQ(rest.front().getIndex(), 4);
    EXPECT_EQ(rest.back().getIndex(), 43);
}

TEST_F(FirstWeekTest, TheTaskWindowSignsOneDayADayAndStartsOverAfterTheSeventh) {
    auto& signIn = SignInManager::Instance();
    driver.Tap("iconTask");
    for (int day = 1; day <= 7; ++day) {
        // The next day to sign stands at the front of the sorted list, so the front moves on by
        // one with each pass.
        EXPECT_EQ(signIn.GetSortOutDataList().front().getDay(), day);
        EXPECT_EQ(Dot(RedDotID::TaskMainView_sevenSign), 1);
        driver.Tap("signBtn");
        DismissRewards();
        EXPECT_EQ(Dot(RedDotID::TaskMainView_sevenSign), 0);
        // Two days pass between signings, yet the next pass expects the very next number: this
        // sign-in counts days signed, not calendar days, and a missed day costs nothing.
        Server().GetClock().Advance(2 * standin::kSecondsPerDay);
        driver.Await(signIn.GetUserSignList());
    }
    EXPECT_EQ(signIn.getCurDayData()->getDay(), 1);
}

TEST_F(FirstWeekTest, TheTaskWindowOffersTheNextDayAtMidnight) {
    driver.Tap("iconTask");
    driver.Tap("signBtn");
    DismissRewards();
    ASSERT_EQ(Dot(RedDotID::TaskMainView_sevenSign), 0);
    PassMidnight();
    // No list is fetched by the test here, so the client itself has to notice the new day and
    // light the dot again.
    driver.WaitUntil("the next day", [] { return Dot(RedDotID::TaskMainView_sevenSign) == 1; });
    EXPECT_EQ(SignInManager::Instance().GetSortOutDataList().front().getDay(), 2);
}

TEST_F(FirstWeekTest, ADayWithoutRewardsDoesNotKeepThoseOfItsCell) {
    driver.Tap("iconTask");
    driver.WaitForText("1500");
    md::GetUserSignListRsp bare;
    // A day with no reward entries is put straight into the manager, and the event makes the open
    // window redraw. A reused cell that skips the empty case would go on showing 1500.
    bare.add_itemlist()->set_needday(3);
    SignInManager::Instance().updateSignListWithInfo(bare.itemlist());
    EventDispatcher::Fire(kGetSevenSignInInfoSuccess);
    driver.Advance(0.2f);
    EXPECT_FALSE(driver.Shows("1500"));
}

TEST_F(FirstWeekTest, APreviewRewardIsClaimedOnceAndTheIconGoesWithTheLast) {
    const int before = Diamonds();
    driver.Tap("iconPreview");
    // The dot counts the rewards still to be claimed, so each claim must lower it by one while the
    // icon stays up to the last. Should none be due, the loop is skipped and the diamond check
    // after it fails.
    for (int due = Dot(RedDotID::main_FuncPreview); due > 0; --due) {
        EXPECT_TRUE(IconShows(EFuncType::Preview));
        driver.Tap("FeaturePreviewListItem/PropItem");
        DismissRewards();
        EXPECT_EQ(Dot(RedDotID::main_FuncPreview), due - 1);
    }
    EXPECT_FALSE(IconShows(EFuncType::Preview));
    const int after = Diamonds();
    EXPECT_GT(after, before);
    driver.ExpectError("TakeFunctionSwitchReward refused");
    // With the icon gone, the claim is sent directly to show that the server refuses it and the
    // balance stays as it was.
    EXPECT_FALSE(driver.Await(FeaturePreviewManager::ReqGetFuncPreviewRewards(105)));
    EXPECT_EQ(Diamonds(), after);
}

TEST_F(FirstWeekTest, APreviewRewardTakenStaysTakenWhenTheStatusReadAfterItFails) {
    driver.Tap("iconPreview");
    const int due = Dot(RedDotID::main_FuncPreview);
    // At least one reward must be due, or the count of one less after the claim would mean
    // nothing.
    ASSERT_GT(due, 0);
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_FUNCTION_SWITCH_REWARD_STATUS});
    driver.ExpectError("GetFunctionSwitchRewardStatus refused");
    driver.Tap("FeaturePreviewListItem/PropItem");
    DismissRewards();
    EXPECT_EQ(Dot(RedDotID::main_FuncPreview), due - 1) << "the reward taken offered again";
}

// Adds a small set of level tasks on a fireworks page, with known IDs, so that chain order, red
// dots and the reset at logout can be checked exactly.
class ActivityTasksTest : public FirstWeekTest {
protected:
    static constexpr auto kFunction = EFuncType::Fireworks;
    static constexpr int kPage = ActivityTaskManager::kTaskPage;

    void SetUp() override {
        FirstWeekTest::SetUp();
        // Builds a task row that asks for a level. The previous task and the group together form a
        // chain; task 3 names task 4 as its previous one, but 4 is outside group 5, so 3 is never
        // reached.
        const auto passLevel = [](int id, int previous, int group, int level) {
            return Configs::TaskListItem{.Id = id,
                                         .PreId = previous,
                                         .GroupId = group,
                                         .NumberOfTask = {level},
                                         .TaskBehaviorExp = "1047",
                                         .TaskRewards = {{ToInt(EItemType::Coin), 1}}};
        };
        // The chain is 1, 2; nothing in it leads to 3.
        AddRows(Configs::TaskList(),
                {passLevel(1, 0, 5, 1), passLevel(2, 1, 5, 2), passLevel(3, 4, 5, 1), passLevel(4, 0, 0, 99)});
        // The table's own fireworks activities are closed, so that the page holds only these tasks.
        for (const Configs::ActivityItem& row : Configs::Activity()) {
            if (row.FunctionId != ToInt(kFunction)) continue;
            auto closed = row;
            closed.IsOpen = 0;
            AddRows(Configs::Activity(), {closed});
        }
        // The tasks are listed backwards, so the order the tests expect has to come from the
        // manager's sorting and not from the table.
        AddRows(Configs::Activity(), {{.ID = 7,
                                       .IsOpen = 1,
                                       .EntranceType = 1,
                                       .FunctionId = ToInt(kFunction),
                                       .SpecificType = kPage,
                                       .TaskList = {4, 3, 2, 1}}});
    }
    static ActivityTaskManager& Tasks() { return ActivityTaskManager::Instance(); }
    // Asks for the same tasks twice, the second time under a red dot named "dot", so that two
    // separate dots are lit by one function.
    void Fetch() {
        driver.Await(Tasks().GetActivityTaskReq(kFunction));
        driver.Await(Tasks().GetActivityTaskReq(kFunction, "dot"));
    }
    static TaskIds Ids(const ActivityTaskManager::Records& records) {
        TaskIds list;
        for (const md::TaskData& record : records) list.push_back(record.taskid());
        return list;
    }
};

TEST_F(ActivityTasksTest, APageShowsTheCurrentStepOfAChainAndIsForgottenAtLogout) {
    for (const int step : {1, 2}) {
        Fetch();
        // The chain's claimable step comes first, then task 4, whose level of 99 is not reached.
        // Only the claimable one counts for the dot. Claiming step 1 makes the next fetch show
        // step 2 in its place.
        EXPECT_THAT(Ids(Tasks().GetShowTaskList(kFunction, kPage)), ElementsAre(step, 4));
        EXPECT_THAT(Ids(Tasks().GetNowShowTaskItem(kFunction)), ElementsAre(step, 4));
        EXPECT_EQ(Dot(RedDotID::FireworksTask), 1);
        Tasks().ReceiveTaskRewards(kFunction, kPage);
        DismissRewards();
    }
    Fetch();
    // With the chain used up, the page keeps its last step, now claimed, and sorts it behind the
    // unfinished task 4. The other list leaves claimed tasks out.
    EXPECT_THAT(Ids(Tasks().GetShowTaskList(kFunction, kPage)), ElementsAre(4, 2));
    EXPECT_THAT(Ids(Tasks().GetNowShowTaskItem(kFunction)), ElementsAre(4));

    // The event alone must empty the managers, the challenge included, so that the next player to
    // log in does not see these tasks.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_THAT(Tasks().GetShowTaskList(kFunction, kPage), testing::IsEmpty());
    EXPECT_THAT(Tasks().GetNowShowTaskItem(kFunction), testing::IsEmpty());
    EXPECT_THAT(FirstWeek().GetChallengePanelData().progressTaskList, testing::IsEmpty());
}

TEST_F(ActivityTasksTest, ItsRedDotsGoOutAtLogout) {
    Fetch();
    // Both dots must be lit beforehand, or finding them at 0 after logout would prove nothing.
    ASSERT_EQ(Dot(RedDotID::FireworksTask), 1);
    ASSERT_EQ(Dot("dot"), 1);
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(Dot(RedDotID::FireworksTask), 0);
    EXPECT_EQ(Dot("dot"), 0);
}

}  // namespace
}  // namespace wk
