/*
 * Plays one shopping session through the client's own windows: goods for coins, ten chip boxes for
 * diamonds, a pack for money, and a purchase that falls short and leads to the recharge page.
 * SetUp fixes the balances before the lobby is entered and the single test spends from them in
 * order, so each expected sum rests on the steps before it. Owned asks the client's player data,
 * so a check holds only once a purchase has reached the client.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kDiamond = ToInt(EItemType::Diamond);

constexpr int kGears = 10201008;
constexpr int kChipBoxKey = 10501001;

int64_t Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

class ShopJourney : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) {
            player.Item(kDiamond).set_num(650);
            player.Item(kCoin).set_num(10000);
            player.Item(kChipBoxKey).set_num(0);
        });
    }

    void CloseRewards() {
        // The wait comes first: a close sent before the window stands would let it open later,
        // over the next tap.
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
};

TEST_F(ShopJourney, CoinsBuyGoodsChestsCountTheirPityMoneyBuysAPackAndAShortageLeadsToTheDiamonds) {
    // Goods for coins, from a quick-buy window as the features open it.
    driver.Open(WindowModel::ShopQuickBuyPopView, {404, std::vector{404002}});
    driver.WaitForText("精密齿轮");
    // Gears are not seeded, so they are compared by difference, while the seeded coins have an
    // exact balance.
    const int64_t gears = Owned(kGears);
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::ShopBuySelectNumView);
    driver.Tap("btnBuy");
    CloseRewards();
    EXPECT_EQ(Owned(kCoin), 10000 - 4500);
    EXPECT_EQ(Owned(kGears), gears + 30);
    driver.Tap("btnMask");
    driver.WaitForClosed(WindowModel::ShopQuickBuyPopView);

    // Ten chip boxes: the pity count starts a whole cycle again.
    driver.Tap("btnShop");
    driver.WaitFor(PanelModel::MainNewShopPanel);
    driver.Advance(0.3f);
    driver.Tap("ChipShopItem/grid/ShopBoxCommonItem/btnsNode/hor/btnBuyTen");
    driver.Tap("确定");
    driver.WaitFor(WindowModel::ShopChipBoxRewardView);
    // The seeded 650 diamonds less 600 for the ten boxes.
    EXPECT_EQ(Owned(kDiamond), 50);
    driver.Tap("btnMask");
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::ShopChipBoxRewardView);
    EXPECT_THAT(driver.TextsIn("ChipShopItem"), testing::Contains("10次内必出稀有材料"));

    // A pack for money, through the local channel.
    driver.Tap("礼包");
    driver.WaitForText("每日特惠");
    driver.Tap("DailyShopItem/CommonShopItem/PackBox/Content/CommonShopGoodsItem/hor/btnBuy");
    CloseRewards();
    // The 50 diamonds left above plus 60 from the pack make 110. The keys were seeded at zero, so
    // their count below is exact too.
    driver.WaitUntil("the pack's delivery", [] { return Owned(kDiamond) == 110; });
    EXPECT_EQ(Owned(kChipBoxKey), 2);

    // Too few diamonds for the key pack: the shortage leads to the diamonds on the recharge page.
    const auto cards = drive::FindTargets("DailyShopItem/CommonShopItem/PackBox/Content/CommonShopGoodsItem");
    // All the cards share one path, so the wanted one is found by its label.
    const auto keyPack = std::ranges::find_if(
        cards, [](const Ref<Node>& card) { return drive::LabelOf(*card->Get("textName")) == "每日钥匙包"; });
    // Stops the test here, since the end iterator must not be dereferenced below.
    ASSERT_NE(keyPack, cards.end());
    driver.TapAt(*drive::ReachablePoint((*keyPack)->Get("hor/btnBuy")));
    driver.WaitForText("钻石不足，是否前往获取？");
    driver.Tap("确定");
    driver.WaitForText("6480钻石");
    driver.Tap("DiamondShopItem/RechargeShopItem/Content/grid/ShopMoneyItem/hor/btnBuy");
    // 110 + 60 + 6 = 176 also shows that the refused key pack took no diamonds.
    driver.WaitUntil("the diamonds' delivery", [] { return Owned(kDiamond) == 110 + 60 + 6; });
}

}  // namespace
}  // namespace wk
