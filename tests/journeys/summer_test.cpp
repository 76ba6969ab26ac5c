/*
 * Spins the summer wheel once, checks that the conch is spent and the guarantee count falls by
 * one, then taps the same button again and expects the shop's purchase page. The single conch
 * granted before entering the lobby steers the test: it pays for one spin and leaves nothing for
 * the second tap.
 */
#include <gmock/gmock.h>

#include "activities/summer/summer_main_view.h"
#include "activities/summer/summer_shop_view.h"
#include "config/enums/item_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kConch = ToInt(EItemType::SummerShiningConch);

int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

class SummerJourney : public ClientTest {};

TEST_F(SummerJourney, APlayerSpinsTheSummerWheelFromTheLobbyAndWatchesItsGuaranteeCountDown) {
    EnterLobby([](standin::Player& player) { player.Grant(kConch, 1); });
    driver.Tap("菜单");
    driver.Tap("iconSummer");
    driver.WaitFor(WindowModel::SummerActivityMainView);
    driver.WaitForText("剩余数量：1");
    const auto view = UIManager::GetWindow<SummerActivityMainView>(WindowModel::SummerActivityMainView);
    const auto panel = view->GetPanel<SummerTurnTablePanel>(PanelModel::SummerTurnTablePanel);
    // Kept as a plain number before the spin, since the panel's data changes with it.
    const int guarantee = panel->TurntableData()->GetGarCount();
    driver.Tap("btnGet");
    // The spinning state passes, so it has to be caught before the reward window is awaited.
    driver.WaitUntil("the wheel to start", [&] { return panel->IsLuckyIng(); });
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kConch), 0);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitForText("剩余数量：0");
    // Polled because the new count may arrive after the reward.
    driver.WaitUntil("the guarantee", [&] { return panel->TurntableData()->GetGarCount() == guarantee - 1; });
    driver.Tap("btnGet");
    driver.WaitFor(WindowModel::SummerShopView);
    EXPECT_EQ(UIManager::GetWindow<SummerShopView>(WindowModel::SummerShopView)->CurSelectActType(),
              ActivityEnum::PurchaseShop)
        << "a player short of conches is shown where they are sold";
}

}  // namespace
}  // namespace wk
