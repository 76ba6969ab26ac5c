#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "config/enums/item_type.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/events.h"
#include "standin/fault.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kDiamond = ToInt(EItemType::Diamond);
/// The bank's price in diamonds.
constexpr int kPrice = 100;
// Nineteen wins leave the bar at 19 / 20 = 0.95 and the bank shut; the twentieth makes it
// openable.
constexpr int kWinsToFill = 20;

using SavingPotTest = LobbyTest;

void Win(standin::Player& player, int times) {
    for (int i = 0; i < times; ++i) player.Publish(standin::BattleEnded{.mode = 1, .levelId = 1, .won = true});
}

TEST_F(SavingPotTest, ABankShortOfFullRefusesToOpen) {
    Server().EditPlayer([](standin::Player& player) { Win(player, kWinsToFill - 1); });
    driver.Open(WindowModel::SavingPot);
    const Ref<Image> bar = driver.Find("imgPg2")->Get<Image>();
    // The bar is polled because the savings may reach it some frames after the window opens. The
    // tolerance absorbs float rounding, yet is far below the 0.05 that one win adds.
    driver.WaitUntil("the bank's savings", [&bar] { return std::abs(bar->FillAmount() - 0.95f) < 1e-4f; });
    driver.Tap("btnGet");
    driver.WaitForText("进度满时才能打开存钱罐");
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonConsumSureView));
}

TEST_F(SavingPotTest, AFullBankOpensForItsPriceAndStartsAgain) {
    Server().EditPlayer([](standin::Player& player) { Win(player, kWinsToFill); });
    const int64_t coins = LobbyPlayerDataManager::Instance().GetItemOwnNums(kCoin);
    driver.Open(WindowModel::SavingPot);
    driver.Tap("btnGet");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("确定");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kCoin), coins + 10000);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);
    driver.Tap("btnGet");
    driver.WaitForText("进度满时才能打开存钱罐");
}

// The opening's diamonds are spent for every other price until its answer, and let go with it.
TEST_F(SavingPotTest, AnOpeningHoldsItsPriceUntilItsAnswer) {
    Server().EditPlayer([](standin::Player& player) { Win(player, kWinsToFill); });
    auto& purse = LobbyPlayerDataManager::Instance();
    const int diamonds = purse.GetItemOwnNums(kDiamond);
    // Injected before the tap, so the answer comes a second late and the check 0.3 seconds after
    // confirming falls while the request is still unanswered.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TAKE_PIGGY_BANK_REWARD, .seconds = 1});
    driver.Open(WindowModel::SavingPot);
    driver.Tap("btnGet");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("确定");
    driver.Advance(0.3f);
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), diamonds - kPrice);
    driver.WaitFor(WindowModel::CommonRewardView);
    // The owned count drops with the answer. Spendable must then equal it: a hold left in place
    // would take the price twice and give diamonds - 200.
    EXPECT_EQ(purse.GetItemOwnNums(kDiamond), diamonds - kPrice);
    EXPECT_EQ(purse.GetItemSpendable(kDiamond), diamonds - kPrice) << "the hold let go";
}

// The bank shows itself full until the opening's answer: opened again meanwhile, it sends nothing, as an emptied bank
// would refuse.
TEST_F(SavingPotTest, ABankOpenedAgainBeforeTheAnswerOpensOnce) {
    Server().EditPlayer([](standin::Player& player) { Win(player, kWinsToFill); });
    const int diamonds = LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond);
    // With two prices in the purse, the second round can still pay after the first has held 100. A
    // single request then cannot be explained by a lack of diamonds.
    ASSERT_GE(diamonds, 2 * kPrice);
    const int opened = HandledWhileHeld(Server(), md::CMD_TAKE_PIGGY_BANK_REWARD, 1, [&] {
        driver.Open(WindowModel::SavingPot);
        for (int tap = 0; tap < 2; ++tap) {
            driver.Tap("btnGet");
            driver.WaitFor(WindowModel::CommonConsumSureView);
            driver.Tap("确定");
            driver.Advance(0.3f);
        }
        driver.WaitFor(WindowModel::CommonRewardView);
        // The extra second gives a wrongly sent second opening time to reach the server and be
        // counted.
        driver.Advance(1);
    });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond), diamonds - kPrice);
}

// The price counts what the purse can spend: with buys on their way that take all it holds, the bank does not open.
TEST_F(SavingPotTest, AFullBankIsNotOpenedWithWhatBuysOnTheirWayHaveTaken) {
    Server().EditPlayer([](standin::Player& player) { Win(player, kWinsToFill); });
    driver.Open(WindowModel::SavingPot);
    driver.Advance(0.3f);
    auto& purse = LobbyPlayerDataManager::Instance();
    std::vector<LobbyPlayerDataManager::SpendHold> buysOnTheirWay;
    // The whole count of every item is held, diamonds included, and the vector keeps the holds
    // past the tap below.
    for (const auto& [item, count] : purse.Items()) buysOnTheirWay.push_back(purse.HoldSpend(item, count));
    driver.Tap("btnGet");
    driver.Advance(0.3f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonConsumSureView));
}

}  // namespace
}  // namespace wk
