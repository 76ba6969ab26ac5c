/*
 * Plays the fireworks activity from the lobby menu, once launching a firework and once buying a
 * tube in the exchange shop. Each journey grants exactly the items it needs on the server, acts
 * through the screen, and compares the owned amounts before and after. The launch first rewrites
 * the turntable's weights, because its prize would otherwise be random.
 */
#include <gmock/gmock.h>

#include "activities/fireworks/fireworks_view.h"
#include "config/tables/turntable_reward_content.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTube = 10600008;
constexpr int kFireworksTurntable = 1037;
/// Three hundred diamonds, a third-level prize.
constexpr int kDiamondPrize = 103704;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

using FireworksJourney = LobbyTest;

TEST_F(FireworksJourney, APlayerLaunchesAFireworkFromTheLobbyAndOwnsItsPrize) {
    // The server's luck is fixed on one prize, so that the journey knows what it wins.
    for (const auto& row : Configs::TurntableRewardContent()) {
        if (row.TurntableID != kFireworksTurntable) continue;
        auto fixed = row;
        // Only the first number of the pair differs, 1 for the wanted prize and 0 for the
        // turntable's other rows, which leaves a single row to be drawn.
        fixed.FakeWeight = row.ID == kDiamondPrize ? Configs::Array<Configs::Array<int>>{{1, 1}}
                                                   : Configs::Array<Configs::Array<int>>{{0, 1}};
        AddRows(Configs::TurntableRewardContent(), {fixed});
    }
    // Fetched after the loop, because AddRows changes the table that this reference points into.
    const auto& prize = Configs::TurntableRewardContent().At(kDiamondPrize);
    Server().EditPlayer([](standin::Player& player) { player.Grant(kTube, 1); });
    driver.Tap("菜单");
    driver.Tap("iconFireworks");
    driver.WaitFor(WindowModel::FireworksView);
    driver.WaitForText("放烟花1次");
    const int64_t before = Owned(prize.RewardID);

    driver.Tap("btnOne");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_TRUE(driver.Shows(std::to_string(prize.ItemCount)));
    EXPECT_EQ(Owned(prize.RewardID), before + prize.ItemCount);
    // One tube was granted and one launch costs one, so the count returns to zero. This holds only
    // for a player who starts without tubes.
    EXPECT_EQ(Owned(kTube), 0);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitForText(std::to_string(prize.GrandPrizePoints));
}

TEST_F(FireworksJourney, APlayerExchangesLuckyCharactersForATubeFromTheLobby) {
    constexpr int kFu = 10600010;
    // Six rather than five, so that the price shows in the remainder: 6 - 5 = 1 is checked after
    // the purchase.
    Server().EditPlayer([](standin::Player& player) { player.Grant(kFu, 6); });
    driver.Tap("菜单");
    driver.Tap("iconFireworks");
    driver.WaitFor(WindowModel::FireworksView);
    driver.Tap("兑换");
    driver.WaitFor(WindowModel::FireworksChangeShopView);
    driver.WaitForText("烟花筒");
    const int64_t tubes = Owned(kTube);

    // Five lucky characters for one tube.
    driver.Tap("shop_37080002/rectShop/btnBuy");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kTube), tubes + 1);
    EXPECT_EQ(Owned(kFu), 1);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitForText("每日限购1/5次");
}

}  // namespace
}  // namespace wk
