#include <gmock/gmock.h>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/main_new_shop_panel.h"
#include "config/enums/item_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kSupplyKey = 10501001;
constexpr int kNormalChipBox = 311001;
constexpr int64_t kHour = 3600;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

class ShopTabJourney : public LobbyTest {
protected:
    void SetItem(int itemId, int count) {
        Server().EditPlayer([itemId, count](standin::Player& player) { player.Item(itemId).set_num(count); });
        driver.Advance(0.3f);
    }

    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }

    /// As a press on one of the shop tab's sub-tabs.
    void ShowShop(int shopIndex) {
        for (const auto& window : UIManager::OpenWindows()) {
            if (const auto shop = window->GetPanel<MainNewShopPanel>(PanelModel::MainNewShopPanel)) {
                shop->OnSubTabBtnClick(shopIndex, 0);
            }
        }
        driver.Advance(0.3f);
    }
};

TEST_F(ShopTabJourney, APlayerBuysWithCoinsDrawsAChestTenTimesPaysForAPackAndBuysTheDiamondsShort) {
    // The time peddler visits at one in the afternoon; its first goods of the day costs coins.
    auto& clock = Server().GetClock();
    clock.Set(standin::Clock::StartOfDay(clock.Today()) + 13 * kHour);
    driver.Advance(1);
    driver.Tap("btnLevel");
    driver.Tap("iconTimePeddler");
    driver.WaitFor(WindowModel::TimePeddlerMainView);
    driver.WaitForText("后将关闭");
    const int64_t coins = Owned(kCoin);
    driver.Tap("TimePeddlerGoodsItem/Content/hor/buyBtn");
    CloseRewards();
    EXPECT_LT(Owned(kCoin), coins);
    driver.Tap("btn_return");

    // Ten draws of a chip box for diamonds, and the pity line counts a full cycle again.
    SetItem(kSupplyKey, 0);
    driver.Tap("btnShop");
    driver.WaitFor(PanelModel::MainNewShopPanel);
    driver.Advance(0.3f);
    ShowShop(311);
    const int64_t diamonds = Owned(kDiamond);
    driver.Tap("ChipShopItem/grid/ShopBoxCommonItem/btnsNode/hor/btnBuyTen");
    driver.Tap("确定");
    driver.WaitFor(WindowModel::ShopChipBoxRewardView);
    driver.Tap("btnMask");
    driver.Tap("btnSure");
    EXPECT_EQ(Owned(kDiamond), diamonds - 600);
    EXPECT_EQ(LobbyShopManager::Instance().GetGoodsData(kNormalChipBox)->boughtnumber(), 10);
    EXPECT_THAT(driver.TextsIn("ChipShopItem"), testing::Contains("10次内必出稀有材料"));

    // A pack for money, through the channel, delivered by the server.
    ShowShop(20201);
    const int64_t beforePack = Owned(kDiamond);
    driver.Tap("6元");
    driver.WaitUntil("the pack's delivery", [beforePack] { return Owned(kDiamond) == beforePack + 60; });
    CloseRewards();

    // Too few diamonds for the next ten draws: the shortage leads to the diamonds, bought for money.
    SetItem(kDiamond, 100);
    ShowShop(311);
    driver.Tap("ChipShopItem/grid/ShopBoxCommonItem/btnsNode/hor/btnBuyTen");
    driver.WaitForText("钻石不足，是否前往获取？");
    driver.Tap("确定");
    driver.WaitUntil("the diamond page", [] {
        for (const auto& window : UIManager::OpenWindows()) {
            const auto shop = window->GetPanel<MainNewShopPanel>(PanelModel::MainNewShopPanel);
            if (shop && shop->SubSelectId() == 512) return true;
        }
        return false;
    });
    driver.Tap("DiamondShopItem/RechargeShopItem/Content/grid/ShopMoneyItem/hor/btnBuy");
    driver.WaitUntil("the diamonds' delivery", [] { return Owned(kDiamond) >= 160; });
}

}  // namespace
}  // namespace wk
