#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kCoin = ToInt(EItemType::Coin);
// The first pack of the choose-your-own page: 8000 coins for 300 diamonds, and the first choice of each slot.
constexpr int kPackPrice = 300;
constexpr int kPackCoins = 8000;
constexpr int kSerum = 10201011;
constexpr int kRecastStone = ToInt(EItemType::RefreshStone);
constexpr int kChosenCount = 10;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

class GiftPacksJourney : public LobbyTest {};

TEST_F(GiftPacksJourney, APlayerFillsBothSlotsOfAPackFromTheLobbyIconAndOwnsTheChoices) {
    driver.Tap("菜单");
    driver.Tap("iconSelfSelectEvent");
    driver.WaitFor(WindowModel::GiftBagSelectActivityView);
    driver.WaitForText("勇士自选包");
    EXPECT_TRUE(driver.Shows("今日限购0/3"));

    driver.Tap("buyBtn");
    driver.WaitForText("还有礼包未选择");

    const int64_t diamonds = Owned(kDiamond);
    const int64_t coins = Owned(kCoin);
    const int64_t serum = Owned(kSerum);
    const int64_t stones = Owned(kRecastStone);
    // The second slot first: the server reads the choices by their place, whatever order they were made in.
    for (const char* slot : {"emptySlot2", "emptySlot1"}) {
        driver.Tap(slot);
        driver.WaitFor(WindowModel::GiftItemSelectView);
        driver.Tap("btnSure");
        driver.WaitForClosed(WindowModel::GiftItemSelectView);
    }
    driver.Tap("buyBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitForText("今日限购1/3");

    EXPECT_EQ(Owned(kDiamond), diamonds - kPackPrice);
    EXPECT_EQ(Owned(kCoin), coins + kPackCoins);
    EXPECT_EQ(Owned(kSerum), serum + kChosenCount);
    EXPECT_EQ(Owned(kRecastStone), stones + kChosenCount);

    // The choices went with the purchase: the next one needs every slot chosen again.
    driver.Tap("buyBtn");
    driver.WaitForText("还有礼包未选择");
    EXPECT_EQ(Owned(kDiamond), diamonds - kPackPrice);
}

}  // namespace
}  // namespace wk
