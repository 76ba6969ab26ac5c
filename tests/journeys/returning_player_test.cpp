/*
 * Brings back a player after nine days away and follows the comeback coins from earning to
 * spending: a login day, then a task, then a purchase in the shop. Each balance read is the
 * baseline for the next step, so the order of the steps matters. Balances come from the client's
 * data, and CloseRewards clears the reward window between steps.
 */
#include <gmock/gmock.h>

#include "activities/comeback/comeback_activity_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/feature.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::ComebackCoin);
constexpr int64_t kDay = 86400;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

class ReturningPlayerJourney : public ClientTest {
protected:
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        // The method is used three times in one test, and a window still closing could satisfy the
        // next call's wait too early.
        driver.WaitForClosed(WindowModel::CommonRewardView);
    }
};

TEST_F(ReturningPlayerJourney, APlayerBackAfterNineDaysClaimsADayAndATaskAndSpendsTheCoinsInTheShop) {
    EnterLobby([](standin::Player& player) {
        // Nine days are 777600 seconds, counted back from the player's own now, not from the
        // machine's clock.
        player.User().set_lastloginouttime(player.Now() - 9 * kDay);
        // Reports one finished battle, so that a task has its progress and its reward can be
        // claimed later.
        player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 1});
    });
    driver.Tap("菜单");
    driver.Tap("iconComebackActivity");
    driver.WaitFor(WindowModel::ComebackActivityView);

    const int64_t before = Owned(kCoin);
    driver.WaitForText("第2天登录领取");
    driver.Tap("ComebackActivityLoginItem/bottomContent/rightContent/receiveBtn");
    CloseRewards();
    const int64_t afterDay = Owned(kCoin);
    EXPECT_GT(afterDay, before);

    driver.Tap("回归任务");
    driver.Tap("ComebackActivityTaskItem/bottomContent/rightContent/receiveBtn");
    CloseRewards();
    const int64_t afterTask = Owned(kCoin);
    EXPECT_GT(afterTask, afterDay);
    EXPECT_FALSE(ComebackActivityManager::Instance().Data().GetPanelData(ComebackActivityPanelType::Task).HasRedDot());
    EXPECT_TRUE(
        ComebackActivityManager::Instance().Data().GetPanelData(ComebackActivityPanelType::Task).GetIsSelected());

    driver.Tap("回归商店");
    auto& shop = ComebackActivityManager::Instance().Data().Panel<ComebackActivityShopPanelData>(
        ComebackActivityPanelType::Shop);
    ASSERT_FALSE(shop.GetDataList().empty());
    // The reference is held across the purchase, and the wait at the end reads the new limit text
    // through it. This relies on the refresh updating the same goods object.
    ShopGoodsBaseData& first = *shop.GetDataList().front()->GetShopGoodsData();
    const int price = first.GetCurrencyData()->CurrentPrice();
    // Stops here if the two rewards don't cover the price, as the purchase and the exact balance
    // check below both need them to.
    ASSERT_LE(price, afterTask);
    const std::string limitBefore = first.GetGoodsLimiteStr();
    driver.Tap("ComebackActivityShopItem/btnContent/btnBuy");
    CloseRewards();
    EXPECT_EQ(Owned(kCoin), afterTask - price);
    // The shop asks for its goods again and the row shows the purchase.
    driver.WaitUntil("the shop's new goods",
                     [&first, &limitBefore] { return first.GetGoodsLimiteStr() != limitBefore; });
    EXPECT_TRUE(driver.Shows(first.GetGoodsLimiteStr()));
}

}  // namespace
}  // namespace wk
