#include <gmock/gmock.h>

#include "activities/lottery/lucky_turntable_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTicket = 10700001;
constexpr int kDiamond = 10101002;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

using LotteryJourney = LobbyTest;

TEST_F(LotteryJourney, APlayerBuysTicketsMakesATenDrawAndClaimsTheRewardForTenDraws) {
    Server().EditPlayer([](standin::Player& player) { player.Grant(kTicket, 9); });
    driver.Tap("菜单");
    driver.Tap("iconLuckyTurntable");
    driver.WaitFor(WindowModel::LuckyTurntableView);
    driver.WaitForText("50次必抽得大奖");

    // One ticket short: the ten-draw leads to the shop's offer of tickets.
    driver.Tap("btnGetMult");
    driver.WaitFor(WindowModel::ShopQuickBuyPopView);
    const int64_t diamonds = Owned(kDiamond);
    driver.Tap("ShopPanelMoneyItem/btnBuy");
    driver.WaitUntil("the ticket", [] { return Owned(kTicket) == 10; });
    EXPECT_EQ(Owned(kDiamond), diamonds - 150);
    driver.CloseLobbyPopUps();
    driver.Tap("菜单");
    driver.Tap("iconLuckyTurntable");
    driver.WaitFor(WindowModel::LuckyTurntableView);

    driver.Tap("btnGetMult");
    driver.Advance(10 * 4.5f);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kTicket), 0);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    const auto lucky = LuckyTurntableManager::Instance().getViewDataByFuncType(EFuncType::LuckyTurntable);
    EXPECT_TRUE(driver.Shows(std::to_string(lucky->GetGarCount()) + "次必抽得大奖"));
    EXPECT_LE(lucky->GetGarCount(), 40);

    driver.Tap("totalItem1/propItem");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_TRUE(driver.Shows("100"));
}

}  // namespace
}  // namespace wk
