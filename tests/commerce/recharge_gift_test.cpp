/*
 * Tests the recharge gift window, whose tabs list tasks met by the yuan paid in total and on the
 * day. The tests pay through the purchase flow, open the window, and compare what it shows with
 * the task data and the player's diamonds. They also cover the change of day with the window open,
 * the way to the recharge page, and rows that are reused between the tabs.
 */
#include <gmock/gmock.h>

#include "activities/framework/activity_info_manager.h"
#include "commerce/recharge/recharge_gift_view.h"
#include "config/tables/task_list.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/platform/purchase_manager.h"
#include "tests/commerce/shop_fixture.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);

// 30 yuan, which meets the first two goals of the total and of the day.
constexpr int kThirtyYuan = 501102;
constexpr int kFirstTotalReward = 120;
// The daily tab's goals.
constexpr int kFirstDailyTask = 3020001;

class RechargeGiftTest : public ShopLobbyTest {
protected:
    // Buys the goods and closes the purchase's own reward window. It must be gone before a test
    // claims a task, as the claim opens the same window and waiting for it would otherwise succeed
    // too early.
    void Pay() {
        PurchaseManager::PayHandleFlow({.goodsId = kThirtyYuan});
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
};

TEST_F(RechargeGiftTest, ThePaidYuanMeetTheGoalsOfBothTabsAndAClaimMarksTheTaskReceived) {
    const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::CumulateConsume));
    ASSERT_TRUE(icon && icon->isEffective) << "the activity runs";
    Pay();
    driver.Open(WindowModel::RechargeGiftView);
    driver.WaitForText("活动期间累计充值6元");
    // A task's progress is written in the rich short form, whose empty suffix leaves a space after each count.
    EXPECT_TRUE(driver.Shows("30 /98 "));

    // Read after the payment, so the difference below is the task's reward alone.
    const int64_t diamonds = Owned(kDiamond);
    driver.Tap("RechargeTaskListItem/receiveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the claimed task", [this] { return driver.Shows("已领取"); });
    EXPECT_EQ(Owned(kDiamond), diamonds + kFirstTotalReward);

    driver.Tap("每日充值");
    driver.WaitForText("今日充值6元");
    EXPECT_TRUE(driver.Shows("30 /68 "));
    EXPECT_EQ(driver.TextOf("RechargeGiftView/titleText"), "每日充值");
}

TEST_F(RechargeGiftTest, TheDaysClaimsEndAtMidnightInTheOpenWindow) {
    Pay();
    driver.Open(WindowModel::RechargeGiftView);
    driver.WaitForText("活动期间累计充值6元");
    driver.Tap("每日充值");
    driver.WaitForText("今日充值6元");
    // Asks the stored task, while claimsShown below counts the buttons on screen. The two can
    // change at different moments, so the test checks both.
    const auto claimable = [] {
        return TaskManager::Instance().TaskInfo().GetTaskDataWithID(kFirstDailyTask)->IsCanReceveiReward();
    };
    ASSERT_TRUE(claimable());
    const auto claimsShown = [this] {
        return std::ranges::count_if(driver.Visible(),
                                     [](const Ref<Node>& node) { return node->Name() == "receiveBtn"; });
    };
    ASSERT_GT(claimsShown(), 0);

    PassMidnight();
    driver.WaitUntil("the new day's tasks", [&claimable] { return !claimable(); });
    // The task data is already new here; the window gets a moment to redraw before its buttons are
    // counted.
    driver.Advance(0.2f);
    EXPECT_EQ(claimsShown(), 0);
    EXPECT_TRUE(driver.Find("RechargeTaskListItem/gotoBtn"));
}

TEST_F(RechargeGiftTest, AGoalNotMetLeadsToTheRechargePage) {
    // Nothing was paid, so the first goal is unmet and its row offers the way to the shop in place
    // of the claim.
    driver.Open(WindowModel::RechargeGiftView);
    driver.WaitForText("活动期间累计充值6元");
    driver.Tap("RechargeTaskListItem/gotoBtn");
    driver.WaitForClosed(WindowModel::RechargeGiftView);
    driver.WaitFor(PanelModel::MainNewShopPanel);
}

TEST_F(RechargeGiftTest, ATaskWithoutRewardsShowsNoneInACellThatShowedAnotherTasksRewards) {
    // Walks the ids upward from the first daily task until one has no row, so it relies on the
    // daily tasks being numbered without a gap. The total tab's tasks keep their rewards.
    for (int id = kFirstDailyTask; const auto* row = Configs::TaskList().Find(id); ++id) {
        auto bare = *row;
        bare.TaskRewards.clear();
        AddRows(Configs::TaskList(), {bare});
    }
    // A stored task keeps its rewards when its row comes to lack them, so the tasks are stored afresh from the bare
    // rows.
    TaskManager::Instance().TaskInfo() = {};
    std::vector<int> subIds;
    for (const auto& sub :
         ActivityInfoManager::Instance().GetSysActivityItemByType(RechargeGiftView::kActivityId)->GetSubActivityList())
        subIds.push_back(sub->ActivityID());
    ASSERT_TRUE(driver.Await(TaskManager::Instance().ReqGetActivityTaskData(subIds)));
    driver.Open(WindowModel::RechargeGiftView);
    driver.WaitForText("活动期间累计充值6元");
    // The first tab must have drawn a reward item, so that the daily rows have something to
    // inherit if a cell is not emptied.
    EXPECT_TRUE(driver.Find("RechargeTaskListItem/rewardList/Viewport/propContent/PropItem"));

    driver.Tap("每日充值");
    driver.WaitForText("今日充值6元");
    // Find throws when nothing matches, so the throw is the proof that no item is shown.
    EXPECT_ANY_THROW(driver.Find("RechargeTaskListItem/rewardList/Viewport/propContent/PropItem"));
    EXPECT_TRUE(driver.Shows("今日充值6元")) << "the row itself is still shown";
}

}  // namespace
}  // namespace wk
