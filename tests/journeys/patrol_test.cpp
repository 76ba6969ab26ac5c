/*
 * Moves the server's clock ten hours on, collects the patrol's income through its window and
 * compares the coins gained with the amount worked out from the player's level. The red dot is
 * checked before and after the claim.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/tables/episode_config.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
/// Longer than the patrol's cap of 8 hours, so the income is the cap's whatever the patrol's start.
constexpr int64_t kAway = 10 * 3600;
constexpr int64_t kCapMinutes = 8 * 60;

int64_t Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

using PatrolJourney = LobbyTest;

TEST_F(PatrolJourney, APlayerCollectsAFullPatrolFromTheBattleTab) {
    const int64_t then = ServerManager::ServerTime() + kAway;
    Server().GetClock().Advance(kAway);
    // The client learns of the new time only with a delay, so the patrol window is opened once its
    // own idea of the server's time has caught up.
    driver.WaitUntil("the heartbeat", [then] { return ServerManager::ServerTime() >= then; });

    driver.Tap("btnAutoQuickBattle");
    driver.WaitFor(WindowModel::AutoPatrolView);
    driver.WaitForText("08:00:00");
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_autoPatrol), 1);

    const auto& income = Configs::EpisodeConfig().At(LobbyPlayerDataManager::Instance().GetPlayerPassLevel());
    const auto coinRate = std::ranges::find(income.PatrolRewards, kCoin, [](const auto& triple) { return triple[0]; });
    ASSERT_NE(coinRate, income.PatrolRewards.end());
    const int64_t coins = Owned(kCoin);
    driver.Tap("getBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The triple holds item, amount and minutes per amount. Whole periods are counted first and
    // the remainder dropped: at 50 coins per 7 minutes, 480 / 7 gives 68 periods and 3400 coins,
    // where multiplying first would give 3428.
    EXPECT_EQ(Owned(kCoin), coins + kCapMinutes / (*coinRate)[2] * (*coinRate)[1]);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_autoPatrol), 0);
    EXPECT_TRUE(driver.IsOpen(WindowModel::AutoPatrolView));
}

}  // namespace
}  // namespace wk
