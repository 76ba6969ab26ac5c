/*
 * Follows the first recharge gift from its lobby icon through its window to the rewards and the
 * diamond balance, with a server double behind it. A payment, real or set on the server's player,
 * opens the free stage; taking a stage closes the window, and opening it again loads the next one,
 * which costs diamonds. Diamonds are therefore read just before the step under test and compared
 * as differences. Another test opens a choose-one box, and the last one changes accounts to check
 * that the managers, which outlive a login, keep nothing of the former player.
 */
#include <gmock/gmock.h>

#include "commerce/recharge/daily_recharge_act_mgr.h"
#include "commerce/recharge/first_recharge_three_day_gift_bag_manager.h"
#include "commerce/recharge/lobby_gift_bagl_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/item_config.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/purchase_manager.h"
#include "standin/clock.h"
#include "standin/fault.h"
#include "standin/feature.h"
#include "standin/features/account_deletion.h"
#include "tests/commerce/shop_fixture.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kSixtyDiamonds = 501101;
constexpr int kSecondStagePrice = 200;
constexpr const char* kWaitsForPayment = "完成任意一笔充值后即可领取";
constexpr const char* kClaim = "立即领取";
constexpr const char* kBuy = "购买";

class FirstRechargeTest : public LobbyTest {
protected:
    // An icon without data counts as hidden, just like one that is present but not effective.
    static bool IconShown() {
        const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::FirstPurchase));
        return icon && icon->isEffective;
    }
    // Also proves that a reward arrived, since the first wait fails without its window. The second
    // wait matters to the caller's next tap, which could otherwise land on the closing window.
    void DismissRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        driver.TapAt({540, 300});
        driver.WaitForClosed(WindowModel::CommonRewardView);
    }
};

TEST_F(FirstRechargeTest, TheFirstPaymentOpensTheFreeStageAndTheNextStageIsBoughtWithDiamonds) {
    EXPECT_TRUE(IconShown());
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitForText("首次充值任意金额，即可免费领取首充豪礼！");
    EXPECT_TRUE(driver.Shows(kWaitsForPayment));
    EXPECT_FALSE(driver.Shows(kClaim));
    driver.Tap("btnClose");

    PurchaseManager::PayHandleFlow({.goodsId = kSixtyDiamonds});
    DismissRewards();
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitUntil("the free stage", [this] { return driver.Shows(kClaim); });
    // Read after the payment and its rewards, so the purchased diamonds are already in and only
    // the stage's 300 can make the difference.
    const int64_t diamonds = Owned(kDiamond);
    driver.Tap("btnGet");
    driver.WaitForClosed(WindowModel::FirstRechargeGiftBagView);
    DismissRewards();
    EXPECT_EQ(Owned(kDiamond), diamonds + 300);
    // The icon follows the stage last loaded, which has just been taken; it returns below once the
    // next stage is known.
    EXPECT_FALSE(IconShown()) << "the current stage is taken";

    // The next list names the stage after it, which is paid for in diamonds.
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitUntil("the second stage", [this] { return driver.Shows(kBuy); });
    EXPECT_TRUE(IconShown());
    EXPECT_FALSE(driver.Shows(kWaitsForPayment));
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    DismissRewards();
    driver.WaitForClosed(WindowModel::FirstRechargeGiftBagView);
    // With 1000 diamonds at the reading above, the free stage makes 1300 and the second stage
    // leaves 1100.
    EXPECT_EQ(Owned(kDiamond), diamonds + 300 - kSecondStagePrice);
}

// The window offers the stage until the take's answer closes it: bought again meanwhile, it sends nothing, as the
// stage would be refused as taken.
TEST_F(FirstRechargeTest, AStageBoughtAgainBeforeTheAnswerIsTakenOnce) {
    // Marks the player as having paid directly on the server, which spares the test the payment
    // and its reward window.
    Server().EditPlayer([](standin::Player& player) { player.Role().set_purchased(true); });
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitUntil("the free stage", [this] { return driver.Shows(kClaim); });
    driver.Tap("btnGet");
    DismissRewards();
    const int64_t diamonds = Owned(kDiamond);
    // The player has to afford the stage twice. With fewer diamonds the second round could stop
    // for lack of money, and a missing guard against double buying would go unnoticed.
    ASSERT_GE(diamonds, 2 * kSecondStagePrice);
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitUntil("the second stage", [this] { return driver.Shows(kBuy); });
    // Both rounds of buying and confirming run inside this callback, and the value that comes back
    // is the number of take requests handled. The second round goes as far as the confirmation, so
    // it is the sending that has to be held back.
    const int taken = HandledWhileHeld(Server(), md::CMD_TAKE_FIRST_RECHARGE__REWARD, 1, [&] {
        for (int tap = 0; tap < 2; ++tap) {
            driver.Tap("btnBuy");
            driver.WaitFor(WindowModel::CommonConsumSureView);
            driver.Tap("btnSure");
            driver.Advance(0.3f);
        }
        DismissRewards();
    });
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(Owned(kDiamond), diamonds - kSecondStagePrice);
}

TEST_F(FirstRechargeTest, ChoosingARewardTwiceMovesTheMarkerAgain) {
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitForText("首次充值任意金额，即可免费领取首充豪礼！");
    // The second round chooses a reward that is already chosen. That repeat must leave the marker
    // in place instead of clearing it; closing the tip by its mask uncovers the reward for the
    // next tap.
    for (int tap = 0; tap < 2; ++tap) {
        driver.Tap("ScrollView/PropItem");
        driver.Tap("PropDescTipView/btnMask");
    }
    EXPECT_TRUE(driver.Find("PropItem/rectSelect")) << "the marker sits on the chosen reward";
}

TEST_F(FirstRechargeTest, AStageBeyondTheDiamondsOffersThemInstead) {
    Server().EditPlayer([](standin::Player& player) { player.Role().set_purchased(true); });
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitUntil("the free stage", [this] { return driver.Shows(kClaim); });
    driver.Tap("btnGet");
    DismissRewards();
    // Takes exactly what the player holds, leaving 0, which is below the price of 200 whatever
    // earlier stages paid.
    Server().EditPlayer([](standin::Player& player) { player.Take(kDiamond, player.Count(kDiamond)); });
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitUntil("the second stage", [this] { return driver.Shows(kBuy); });
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::ShopRechargePopView);
    // The balance is checked before the confirmation is offered, so the player never confirms a
    // purchase that cannot go through.
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonConsumSureView));
}

TEST_F(FirstRechargeTest, AChooseOneBoxGivesTheChosenRewardForOneBox) {
    constexpr int kBox = 20309901;
    constexpr int kCoin = ToInt(EItemType::Coin);
    // The box offers 10 diamonds or 500 coins, and its pairs hold an item and its amount.
    AddRows(Configs::ItemConfig(),
            {{.Id = kBox, .Name = "自选补给箱", .UseType = 3, .UseRewardItem = {{kDiamond, 10}, {kCoin, 500}}}});
    Server().EditPlayer([](standin::Player& player) { player.Grant(kBox, 2); });
    driver.Advance(0.5f);
    const int64_t diamonds = Owned(kDiamond);
    driver.Open(WindowModel::CommonItemSelectView, {kBox, true});
    driver.Tap("btnSure");
    DismissRewards();
    // Two boxes were granted and one must remain: the choice opens a single box, not the whole
    // stack.
    driver.WaitUntil("the box is opened", [] { return Owned(kBox) == 1; });
    // Confirmed without tapping a reward, the window gives the first entry, the 10 diamonds.
    EXPECT_EQ(Owned(kDiamond), diamonds + 10);
}

TEST_F(FirstRechargeTest, AnotherAccountInTheSameRunIsOfferedItsOwnFirstRecharge) {
    // The first account takes every stage, and its icon goes.
    Server().EditPlayer([](standin::Player& player) { player.Role().set_purchased(true); });
    auto& bag = LobbyGiftBaglManager::Instance();
    // Each round loads the list and waits for its stage number before taking, because the take
    // applies to the current stage. Taking again before the list has moved on would repeat the
    // stage just taken.
    for (int stage = 1; stage <= 3; ++stage) {
        bag.GetFirstRechargeInfo();
        driver.WaitUntil("the stage",
                         [&] { return bag.firstGiftBagData && bag.firstGiftBagData->currentfirstchargeid() == stage; });
        bag.TakeFirstRechargeRewardReq({});
        DismissRewards();
    }
    // One more load after the third stage lets the icon learn that nothing is left.
    bag.GetFirstRechargeInfo();
    driver.WaitUntil("the icon to go", [] { return !IconShown(); });
    // The list has to hold something here, or finding it empty after the deletion would prove
    // nothing.
    ASSERT_FALSE(FirstRechargeThreeDayGiftBagManager::Instance().getPackListData().empty());

    // It is deleted: the login screen keeps nothing of it, and the next login makes a new account.
    const std::string first = LobbyPlayerDataManager::Instance().Uid();
    driver.SignOutAndDeleteAccount();
    EXPECT_FALSE(bag.firstGiftBagData.has_value());
    EXPECT_TRUE(FirstRechargeThreeDayGiftBagManager::Instance().getPackListData().empty());
    EXPECT_TRUE(DailyRechargeActMgr::Instance().GetAllTabActInfo().empty());

    // Moves the server's clock on by the whole grace period, so that the deletion is final and the
    // login below cannot return to the old account.
    Server().GetClock().Advance(standin::kDeletionGraceDays * standin::kSecondsPerDay);
    driver.Login();
    ASSERT_NE(LobbyPlayerDataManager::Instance().Uid(), first);
    driver.CloseLobbyPopUps();
    EXPECT_TRUE(IconShown()) << "nothing of the last account hides it";
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitForText("首次充值任意金额，即可免费领取首充豪礼！");
    // The former account had gone through stage 3, so a 1 shows that this data belongs to the new
    // one. The text awaited above makes sure that the optional is filled before it is read.
    EXPECT_EQ(bag.firstGiftBagData->currentfirstchargeid(), 1);
    EXPECT_TRUE(IconShown());
}

}  // namespace
}  // namespace wk
