#include <gmock/gmock.h>

#include "commerce/recharge/cumulate_recharge_manager.h"
#include "config/tables/activity.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/ui/rect_transform.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/purchase_manager.h"
#include "proto/activity/ctl_activity.pb.h"
#include "standin/clock.h"
#include "standin/features/account_deletion.h"
#include "tests/commerce/shop_fixture.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Manager = CumulateRechargeManager;
using Status = CumulateRechargeTaskStatus;

// 30 yuan: the first two amounts, the first day and the first two of today's totals.
constexpr int kThirtyYuan = 501102;
constexpr int kOneHundredTwentyEightYuan = 501104;
// The claim of this task is expected to add exactly the diamonds below, so the two constants
// change together.
constexpr int kFirstAmountTask = 5010101;
constexpr int kFirstAmountDiamonds = 100;

class CumulateRechargeTest : public ShopLobbyTest {
protected:
    static Manager& Recharge() { return Manager::Instance(); }
    // Reads the count that the red dot tree holds for a panel, which can differ from whether the
    // panel has something to claim.
    static int Dot(int activityId) { return RedDotManager::getRedDotCount(Recharge().GetPanelRedDotID(activityId)); }

    // Returns with the payment's own reward window closed, so a later wait for that window can't
    // be met by this one. The activity's progress may still be on its way, hence the waits after
    // it.
    void Pay() {
        PurchaseManager::PayHandleFlow({.goodsId = kThirtyYuan});
        CloseRewards();
    }
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
    // Panel data is null until the tree has arrived; the daily tab's panel serves as the sign that
    // it has.
    void WaitForTree() {
        driver.WaitUntil("the activity tree", [] { return Recharge().GetPanelData(Manager::kDailyTab) != nullptr; });
    }
};

// Builds a server message by hand. The progress count stays unset, and a test that needs one adds
// it.
md::TaskData Task(int id, md::REWARD_STATUS reward, md::TASK_STATUS status, bool open) {
    md::TaskData task;
    task.set_taskid(id);
    task.set_rewardgetstatus(reward);
    task.set_taskstatus(status);
    task.set_isrealopen(open);
    return task;
}

TEST_F(CumulateRechargeTest, TasksShowClaimableFirstThenUnderWayThenLockedThenTheRest) {
    WaitForTree();
    const auto* panel = Recharge().GetPanelData(Manager::kAmountSubTab);
    ASSERT_NE(panel, nullptr);
    const std::vector<int>& ids = panel->GetTaskIDList();
    // The six indexes below need six tasks in the table.
    ASSERT_GE(ids.size(), 6u);
    // In list order: taken, under way, claimable, locked, missed, claimable.
    const md::TaskData tasks[] = {
        Task(ids[0], md::REWARD_STATUS_RECEIVED, md::TASK_STATUS_PROGRESS_END, true),
        Task(ids[1], md::REWARD_STATUS_DISABLE, md::TASK_STATUS_ON_PROCESS, true),
        Task(ids[2], md::REWARD_STATUS_UNCLAIMED, md::TASK_STATUS_FINISH, true),
        Task(ids[3], md::REWARD_STATUS_DISABLE, md::TASK_STATUS_ON_PROCESS, false),
        Task(ids[4], md::REWARD_STATUS_DISABLE, md::TASK_STATUS_PROGRESS_END, true),
        Task(ids[5], md::REWARD_STATUS_UNCLAIMED, md::TASK_STATUS_FINISH, false),
    };
    // Fed in list order, so any other order that the panel shows comes from its own sorting.
    for (const md::TaskData& task : tasks) Recharge().UpdateTaskData(task);

    std::vector<int> shown;
    std::vector<Status> statuses;
    for (const auto* task : panel->GetTaskList()) {
        shown.push_back(task->GetTaskID());
        statuses.push_back(task->GetTaskStatus());
    }
    // Within one status the list order stays: ids[2] before ids[5]. An unclaimed reward ranks as
    // claimable even where the task isn't open, as with ids[5], while an unfinished task that
    // isn't open is locked, as with ids[3].
    EXPECT_THAT(shown, testing::ElementsAre(ids[2], ids[5], ids[1], ids[3], ids[0], ids[4]));
    // Ended without a reward gives NoComplete, while ended with the reward received gives
    // AlreadyGet.
    EXPECT_THAT(statuses, testing::ElementsAre(Status::CanGetReward, Status::CanGetReward, Status::OnProgress,
                                               Status::Lock, Status::AlreadyGet, Status::NoComplete));
}

TEST_F(CumulateRechargeTest, TheDaysProgressRewardsLightNoDotAndEachTabSetsItsListHeight) {
    WaitForTree();
    const auto* days = Recharge().GetPanelData(Manager::kDaysProgress);
    ASSERT_NE(days, nullptr);
    // front() on an empty list would be undefined, so this has to stop the test.
    ASSERT_FALSE(days->GetTaskIDList().empty());
    Recharge().UpdateTaskData(
        Task(days->GetTaskIDList().front(), md::REWARD_STATUS_UNCLAIMED, md::TASK_STATUS_FINISH, true));
    EventDispatcher::Fire(kCumulateRechargeTaskUpdate);
    // The panel does have something to claim, so the zeros below show that its dot is held back on
    // purpose and not that the update got lost.
    ASSERT_TRUE(Recharge().PanelHasRedDot(Manager::kDaysProgress));
    EXPECT_EQ(Dot(Manager::kDaysProgress), 0);
    EXPECT_EQ(Dot(Manager::kTotalTab), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_CumulateRecharge), 0);

    driver.Open(WindowModel::CumulateRechargeView);
    driver.Advance(0.3f);
    // Looks the list up again at each call, after the tab has had time to switch.
    const auto height = [this] { return driver.Find("content/taskList")->Get<RectTransform>()->Height(); };
    EXPECT_EQ(height(), 1046);
    driver.Tap("content/tabContent/tab2");
    driver.Advance(0.3f);
    // The second tab has no strip and no sub-tabs, and its list is 123 taller. Going back must
    // restore the first height.
    EXPECT_EQ(height(), 1169);
    driver.Tap("content/tabContent/tab1");
    driver.Advance(0.3f);
    EXPECT_EQ(height(), 1046);
}

TEST_F(CumulateRechargeTest, APaymentLightsOneDotPerActivityUpToTheIconAndAClaimTakesItsReward) {
    WaitForTree();
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_CumulateRecharge), 0);
    Pay();
    driver.WaitUntil("the amounts' dot", [] { return Dot(Manager::kAmountSubTab) > 0; });
    // Two amounts can be claimed, but a tab counts once; the day and today's total light their own tabs.
    EXPECT_EQ(Dot(Manager::kAmountSubTab), 1);
    EXPECT_EQ(Dot(Manager::kDaysSubTab), 1);
    EXPECT_EQ(Dot(Manager::kAmountProgress), 0);
    EXPECT_EQ(Dot(Manager::kDailyTab), 1);
    // The sum of its sub-tabs: 1 for the amounts, 1 for the days and 0 for the strip. With the
    // daily tab's 1 the icon shows 3.
    EXPECT_EQ(Dot(Manager::kTotalTab), 2);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_CumulateRecharge), 3);

    // The task request names the tree parent first, depth first.
    bool listed = false;
    // The callback writes to a local by reference, so the wait below must see it run before the
    // test ends.
    Recharge().GetActivityList([&listed](bool ok) { listed = ok; });
    driver.WaitUntil("the activity list", [&listed] { return listed; });
    // The task request follows the activity list, so it gets a moment to reach the server before
    // it is read back.
    driver.Advance(0.2f);
    md::GetActivityTask sent;
    ASSERT_TRUE(sent.ParseFromString(Server().LastRequest(md::CMD_GET_ACTIVITY_TASK)));
    // A parent stands before its children, and the total tab's four children come before the daily
    // tab.
    EXPECT_THAT(
        sent.activityid(),
        testing::ElementsAre(Manager::kRootActivity, Manager::kTotalTab, Manager::kAmountSubTab, Manager::kDaysSubTab,
                             Manager::kAmountProgress, Manager::kDaysProgress, Manager::kDailyTab));

    // Taken after the payment's rewards, so the difference at the end is the claim's alone.
    const int64_t diamonds = Owned(ToInt(EItemType::Diamond));
    const auto* task = Recharge().GetTaskData(kFirstAmountTask);
    ASSERT_TRUE(task && task->HasCanGetReward());
    const int claims = Server().TimesHandled(md::CMD_GET_TASK_REWARD);
    // Both calls are made without advancing the driver, so no reply can come between them.
    Recharge().GetTaskReward(kFirstAmountTask, task->GetTaskSystem());
    Recharge().GetTaskReward(kFirstAmountTask, task->GetTaskSystem());
    CloseRewards();
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_TASK_REWARD), claims + 1) << "a second tap before the reply sends none";
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView)) << "one claim shows its rewards once";
    EXPECT_EQ(Owned(ToInt(EItemType::Diamond)), diamonds + kFirstAmountDiamonds);
    EXPECT_TRUE(Recharge().GetTaskData(kFirstAmountTask)->IsAlreadyGet());
    // 30 yuan reached the goals of 6 and of 30. Claiming the first leaves the second, so the tab
    // keeps its one dot.
    EXPECT_EQ(Dot(Manager::kAmountSubTab), 1) << "the 30 yuan are still to claim";
}

TEST_F(CumulateRechargeTest, TheDailyTabsClaimsEndAtMidnightInTheOpenWindowAndTheTotalsStay) {
    WaitForTree();
    Pay();
    driver.Open(WindowModel::CumulateRechargeView);
    driver.WaitForText("活动期间累计充值6元");
    driver.Tap("tab2");
    driver.WaitForText("今日累计充值6元");
    ASSERT_EQ(Dot(Manager::kDailyTab), 1);
    // Counts the claim buttons on screen by node name, in whichever tab is open.
    const auto claimsShown = [this] {
        return std::ranges::count_if(driver.Visible(),
                                     [](const Ref<Node>& node) { return node->Name() == "receiveBtn"; });
    };
    // Without a button before midnight, the zero afterwards would prove nothing.
    ASSERT_GT(claimsShown(), 0);

    PassMidnight();
    // The dot going out is the sign that the new day's tasks are in; the short advance after it
    // lets the open window redraw.
    driver.WaitUntil("the new day's tasks", [] { return Dot(Manager::kDailyTab) == 0; });
    driver.Advance(0.2f);
    EXPECT_EQ(claimsShown(), 0);
    // The same payment counts towards the day and the total, and midnight resets just the day.
    EXPECT_EQ(Dot(Manager::kAmountSubTab), 1) << "what the activity's total has reached stays to claim";
}

TEST_F(CumulateRechargeTest, TheWindowShowsTheStripAndSubTabsOnlyOnTheFirstTabAndFillsTheStripBySubTab) {
    // Opened through the lobby menu and icon, so the way into the window is covered too.
    driver.Tap("菜单");
    driver.Tap("iconCumulateRecharge");
    const Ref<Node> window = driver.WaitFor(WindowModel::CumulateRechargeView);
    driver.WaitForText("活动期间累计充值6元");
    const Ref<Node> strip = window->Get("content/topContent/progressRewardContent");
    const Ref<Node> subTabs = window->Get("content/subTabContent");
    const Ref<Node> remaining = window->Get("content/topContent/remainTimeText");
    // All three parts must show here; the check on the second tab uses the same nodes and demands
    // that none does.
    EXPECT_TRUE(strip->ActiveInHierarchy() && subTabs->ActiveInHierarchy() && remaining->ActiveInHierarchy());
    EXPECT_TRUE(driver.Shows("累充100元"));
    EXPECT_TRUE(driver.Shows("0/6"));

    driver.Tap("subTab2");
    driver.WaitForText("活动期间累计1天有充值");
    EXPECT_TRUE(driver.Shows("充值2天")) << "the days' progress rewards";
    EXPECT_FALSE(driver.Shows("累充100元"));

    driver.Tap("tab2");
    driver.WaitForText("今日累计充值6元");
    EXPECT_FALSE(strip->ActiveInHierarchy() || subTabs->ActiveInHierarchy() || remaining->ActiveInHierarchy());
    EXPECT_EQ(driver.TextOf("topContent/titleText"), "每日累充");

    // A task past its goal shows the goal reached, not more.
    md::TaskData over = Task(kFirstAmountTask, md::REWARD_STATUS_UNCLAIMED, md::TASK_STATUS_FINISH, true);
    // 150 against a goal of 6 must read 6/6.
    over.set_processcnt(150);
    Recharge().UpdateTaskData(over);
    driver.Tap("tab1");
    driver.WaitForText("6/6");

    // A task under way leads to the shop's recharge page.
    driver.Tap("CumulateRechargeTaskListItem/gotoBtn");
    driver.WaitForClosed(WindowModel::CumulateRechargeView);
    driver.WaitFor(PanelModel::MainNewShopPanel);
}

TEST_F(CumulateRechargeTest, ATapOnAProgressRewardsItemShowsItsDescriptionOrClaimsIt) {
    WaitForTree();
    driver.Open(WindowModel::CumulateRechargeView);
    driver.WaitForText("累充100元");
    // One item, two outcomes: before its goal is reached a tap describes the reward, afterwards it
    // claims it.
    const std::string item = "progressRewardItem1/PropItem";
    driver.Tap(item);
    driver.WaitFor(WindowModel::PropDescTipView);
    // A tap elsewhere on the screen closes the description, which has to be gone before the item
    // is tapped again.
    driver.TapAt({540, 300});
    driver.WaitForClosed(WindowModel::PropDescTipView);

    // 128 yuan passes the first goal of the strip, 100 yuan.
    PurchaseManager::PayHandleFlow({.goodsId = kOneHundredTwentyEightYuan});
    // Closes the payment's rewards, so that the second call below can only be met by the claim's.
    CloseRewards();
    const int first = Recharge().GetPanelData(Manager::kAmountProgress)->GetTaskIDList().front();
    // The item claims only once the server's progress has arrived; an earlier tap would open the
    // description again.
    driver.WaitUntil("the first goal", [first] { return Recharge().GetTaskData(first)->HasCanGetReward(); });
    driver.Tap(item);
    CloseRewards();
    EXPECT_TRUE(Recharge().GetTaskData(first)->IsAlreadyGet());
    // A claiming tap must not open the description as well.
    EXPECT_FALSE(driver.IsOpen(WindowModel::PropDescTipView));
}

TEST_F(CumulateRechargeTest, AnEndedTabAsksForTheListThreeTimesAtMostWhileTheServerSaysNothingNew) {
    WaitForTree();
    driver.Open(WindowModel::CumulateRechargeView);
    driver.WaitForText("活动期间累计充值6元");
    // The activity has ended: the server lists it no more, and the window keeps the end it knew.
    for (const int id : {Manager::kRootActivity, Manager::kTotalTab}) {
        // A copy of the row with just IsOpen changed, so the tab keeps its other settings.
        Configs::ActivityItem row = Configs::Activity().At(id);
        row.IsOpen = 0;
        AddRows(Configs::Activity(), {row});
    }
    md::SysActivityItem ended;
    ended.set_activityid(Manager::kTotalTab);
    // One second in the past, so the open window finds its tab ended at once.
    ended.set_enableendtime(ports::ServerTime() - 1);
    ended.set_pagename(Recharge().GetPanelName(Manager::kTotalTab));
    google::protobuf::RepeatedPtrField<md::SysActivityItem> items;
    *items.Add() = ended;
    // Handed to the manager directly, because the server no longer lists the activity and would
    // not send this end.
    Recharge().HandleActivityItemsInfo(items);
    const int asked = Server().TimesHandled(md::CMD_GET_ACTIVITY_LIST);
    driver.Advance(6);
    // Each answer brings nothing new, so the window would ask again without end if it kept no
    // count. Six seconds must bring exactly three requests.
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_ACTIVITY_LIST), asked + 3);
    // The remaining time stops at zero and does not turn negative.
    EXPECT_TRUE(driver.Shows("活动剩余时间：0时0分0秒"));
}

TEST_F(CumulateRechargeTest, TheNextAccountSeesNothingOfTheLastOnesTreeDotsOrIcon) {
    WaitForTree();
    Pay();
    driver.WaitUntil("the icon's dot",
                     [] { return RedDotManager::getRedDotCount(RedDotID::mainView_CumulateRecharge); });
    // Both no icon data and data that isn't effective count as not shown.
    const auto iconShown = [] {
        const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::CumulateRecharge));
        return icon && icon->isEffective;
    };
    ASSERT_TRUE(iconShown());

    // Kept from before the sign-out, to prove later that the login made a different account.
    const std::string first = LobbyPlayerDataManager::Instance().Uid();
    driver.SignOutAndDeleteAccount();
    // Checked while signed out, so the old data must go with the account and not wait for new data
    // to replace it.
    for (const int id : {Manager::kRootActivity, Manager::kTotalTab, Manager::kAmountSubTab, Manager::kDailyTab})
        EXPECT_EQ(Recharge().GetPanelData(id), nullptr) << id;
    EXPECT_EQ(Recharge().GetTaskData(kFirstAmountTask), nullptr);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_CumulateRecharge), 0);
    EXPECT_FALSE(iconShown());

    // The deletion takes effect only after the grace days, so the clock passes them before the
    // login. Otherwise the login could lead back to the first account, which the assertion below
    // rules out.
    Server().GetClock().Advance(standin::kDeletionGraceDays * standin::kSecondsPerDay);
    driver.Login();
    ASSERT_NE(LobbyPlayerDataManager::Instance().Uid(), first);
    driver.CloseLobbyPopUps();
    WaitForTree();
    // The tree can be there before its tasks, and the next line dereferences the task.
    driver.WaitUntil("the new account's tasks", [] { return Recharge().GetTaskData(kFirstAmountTask) != nullptr; });
    EXPECT_FALSE(Recharge().GetTaskData(kFirstAmountTask)->HasCanGetReward());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_CumulateRecharge), 0);
    EXPECT_TRUE(iconShown()) << "the new account's own list shows it again";
}

}  // namespace
}  // namespace wk
