/*
 * Follows a payment through the recharge activity: its way to the shop, a purchase, then the claim
 * of the first total. The progress text goes from 0/6 to 6/6 in between, and the diamond balance
 * is read before each gain so that payment and reward are checked apart.
 */
#include <gmock/gmock.h>

#include "commerce/recharge/cumulate_recharge_manager.h"
#include "config/enums/item_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
// The first task: six yuan in all, for 100 diamonds.
constexpr int kFirstTask = 5010101;
constexpr int kFirstTaskDiamonds = 100;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

class CumulateRechargeJourney : public LobbyTest {
protected:
    // Opens the menu only when the activity's caption is not in sight, so it works from either
    // state.
    void OpenFromTheIcon() {
        if (!driver.Shows("充值狂欢")) driver.Tap("菜单");
        driver.Tap("iconCumulateRecharge");
        driver.WaitFor(WindowModel::CumulateRechargeView);
        driver.WaitForText("活动期间累计充值6元");
    }
};

TEST_F(CumulateRechargeJourney, APlayerPaysFromTheActivitysWayToTheShopAndClaimsTheFirstTotal) {
    OpenFromTheIcon();
    EXPECT_TRUE(driver.Shows("0/6"));
    driver.Tap("CumulateRechargeTaskListItem/gotoBtn");
    driver.WaitForClosed(WindowModel::CumulateRechargeView);
    driver.WaitForText("6480钻石");

    // The cheapest diamonds, paid through the local channel.
    const int64_t beforePayment = Owned(kDiamond);
    driver.Tap("DiamondShopItem/RechargeShopItem/Content/grid/ShopMoneyItem/hor/btnBuy");
    // Compares with the balance before the payment, since the account may hold diamonds already.
    driver.WaitUntil("the diamonds' delivery", [beforePayment] { return Owned(kDiamond) > beforePayment; });
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);

    driver.Tap("战斗");
    OpenFromTheIcon();
    EXPECT_TRUE(driver.Shows("6/6"));
    // Read after the delivery, so only the task's reward lies between the two readings: 500 here
    // must become 600.
    const int64_t diamonds = Owned(kDiamond);
    driver.Tap("CumulateRechargeTaskListItem/receiveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    // The taken task goes to the end of the list.
    driver.WaitUntil("the task taken", [] {
        const auto* task = CumulateRechargeManager::Instance().GetTaskData(kFirstTask);
        return task && task->IsAlreadyGet();
    });
    EXPECT_EQ(Owned(kDiamond), diamonds + kFirstTaskDiamonds);
    // Leaves time for a second reward window to open, if one claim were to raise two.
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView)) << "one claim shows its rewards once";
}

}  // namespace
}  // namespace wk
