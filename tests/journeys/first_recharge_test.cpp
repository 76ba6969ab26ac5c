/*
 * Follows the first-recharge gift from locked to taken: the lobby icon shows it waiting, a
 * purchase in the shop unlocks it, and a second visit claims it. What the claim should bring is
 * worked out from the config table and the amounts owned just beforehand, then compared with the
 * amounts afterwards. The server's record and the lobby icon must agree that the stage is over.
 */
#include <gmock/gmock.h>

#include <map>

#include "commerce/recharge/lobby_gift_bagl_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/first_purchase.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/map.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kSixtyDiamonds = 60;
constexpr const char* kWaitsForPayment = "完成任意一笔充值后即可领取";
constexpr const char* kClaim = "立即领取";
constexpr const char* kCheapestDiamonds = "DiamondShopItem/RechargeShopItem/Content/grid/ShopMoneyItem/hor/btnBuy";

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

class FirstRechargeJourney : public LobbyTest {
protected:
    void OpenFromTheLobbyIcon() {
        driver.Tap("菜单");
        driver.Tap("iconFirstPurchase");
        driver.WaitFor(WindowModel::FirstRechargeGiftBagView);
        driver.WaitForText("首次充值任意金额，即可免费领取首充豪礼！");
    }
    // Closes the rewards with a tap on the screen, as a player would, and waits until the window
    // is really gone.
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        driver.TapAt({540, 300});
        driver.WaitForClosed(WindowModel::CommonRewardView);
    }
    // Dereferences the manager's data directly, so it may be called only once the recharge record
    // has arrived.
    static const md::GetFirstRechargeInfoRsp& Record() { return *LobbyGiftBaglManager::Instance().firstGiftBagData; }
};

TEST_F(FirstRechargeJourney, TheGiftWaitsForAPaymentInTheShopAndIsThenClaimedFromTheLobbyIcon) {
    OpenFromTheLobbyIcon();
    EXPECT_TRUE(driver.Shows(kWaitsForPayment));
    EXPECT_FALSE(driver.Shows(kClaim));
    driver.Tap("Win/btnClose");
    driver.WaitForClosed(WindowModel::FirstRechargeGiftBagView);
    // The menu opened for the icon would otherwise still be there when the shop button is tapped.
    UIManager::CloseWindow(WindowModel::LobbyIconContainView);

    // The cheapest diamonds of the shop's recharge page, paid for through the channel.
    driver.Tap("btnShop");
    driver.WaitFor(PanelModel::MainNewShopPanel);
    driver.Tap("充值");
    driver.Advance(0.5f);
    const int64_t beforePayment = Owned(kDiamond);
    driver.Tap(kCheapestDiamonds);
    // At least sixty, so a bonus on top of the bought diamonds does not fail the wait.
    driver.WaitUntil("the diamonds' delivery",
                     [beforePayment] { return Owned(kDiamond) >= beforePayment + kSixtyDiamonds; });
    CloseRewards();

    driver.Tap("btnLevel");
    OpenFromTheLobbyIcon();
    driver.WaitUntil("the free stage", [this] { return driver.Shows(kClaim); });
    EXPECT_FALSE(driver.Shows(kWaitsForPayment));
    // Copied before the claim, because the current stage may move on afterwards while the check
    // needs the one that was taken.
    const int stage = Record().currentfirstchargeid();
    const auto* row = Configs::FirstPurchase().Find(stage);
    ASSERT_NE(row, nullptr);
    std::map<int, int64_t> expected;
    // Awards of the same item are added together: {7, 10} and {7, 5} give 15 for item 7. With 100
    // already owned, the next loop makes that 115, the total expected after the claim.
    for (const auto& award : row->Award) expected[award.ValueOr(0, 0)] += award.ValueOr(1, 0);
    for (auto& [item, count] : expected) count += Owned(item);

    driver.Tap("Win/btnGet");
    driver.WaitForClosed(WindowModel::FirstRechargeGiftBagView);
    CloseRewards();
    for (const auto& [item, count] : expected) EXPECT_EQ(Owned(item), count) << item;
    const auto* taken = MapFind(Record().data(), stage);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->value().firstchargerewardstatus(), md::REWARD_STATUS_RECEIVED);
    const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::FirstPurchase));
    // Passes when the icon has no entry at all as well as when its entry is no longer effective.
    EXPECT_FALSE(icon && icon->isEffective) << "the lobby icon goes with the taken stage";
}

}  // namespace
}  // namespace wk
