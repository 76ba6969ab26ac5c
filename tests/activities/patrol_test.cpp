#include <gmock/gmock.h>

#include "activities/patrol/auto_patrol_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/episode_config.h"
#include "config/tables/global_base_config.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int64_t kHour = 3600;

AutoPatrolManager& Patrol() { return AutoPatrolManager::Instance(); }

class PatrolTest : public LobbyTest {
protected:
    /// Moves both clocks on: the stand-in's now, the client's with its next heartbeat.
    void Wait(int64_t seconds) {
        const int64_t then = ServerManager::ServerTime() + seconds;
        Server().GetClock().Advance(seconds);
        driver.WaitUntil("the heartbeat", [then] { return ServerManager::ServerTime() >= then; });
    }
    void CloseRewards() {
        // Waiting before closing makes this a check too: a step that brings no reward window fails
        // here.
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
    /// The coins that `minutes` of the passed level's patrol bring.
    static int64_t CoinsOf(int64_t minutes) {
        const auto& income = Configs::EpisodeConfig().At(LobbyPlayerDataManager::Instance().GetPlayerPassLevel());
        for (const auto& triple : income.PatrolRewards) {
            // The division comes first and drops the remainder, so an unfinished period pays
            // nothing: with a triple of {coin, 5, 2}, 7 minutes give 7 / 2 = 3 periods and 3 * 5 =
            // 15 coins.
            if (triple[0] == kCoin) return minutes / triple[2] * triple[1];
        }
        return 0;
    }
};

TEST_F(PatrolTest, ACapRowOfMoreHoursThanTheClockHoldsKeepsTheCapBeforeIt) {
    Configs::GlobalBaseConfigItem cap = Configs::GlobalBaseConfig().At(9);
    cap.IntPara = 10;
    const SwappedRows tenHours(Configs::GlobalBaseConfig(), {cap});
    Patrol().initData();
    // 10 hours * 3600. Asserted because the second half must find this very value again, which
    // differs from the 28800 of the default 8 hours.
    ASSERT_EQ(Patrol().patrolMaxSecond, 36000);

    cap.IntPara = 600000;  // 2,160,000,000 seconds
    const SwappedRows broken(Configs::GlobalBaseConfig(), {cap});
    // The product is past 2,147,483,647, the largest signed 32-bit number. The row is refused and
    // the earlier 36000 stays, with no return to the default.
    driver.ExpectError("a patrol cap of 600000 hours is beyond the clock");
    Patrol().initData();
    EXPECT_EQ(Patrol().patrolMaxSecond, 36000);
}

// The label names the cap that the patrol stops at, the default one too when the row gives none.
TEST_F(PatrolTest, TheWindowNamesTheCapThePatrolStopsAt) {
    // Zero and a negative number both count as no cap given and show 8 hours; 10 shows that a
    // positive one is taken as it stands.
    const struct {
        int intPara;
        const char* label;
    } cases[] = {{0, "最长巡逻8小时"}, {-3, "最长巡逻8小时"}, {10, "最长巡逻10小时"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intPara);
        Configs::GlobalBaseConfigItem cap = Configs::GlobalBaseConfig().At(9);
        cap.IntPara = c.intPara;
        const SwappedRows row(Configs::GlobalBaseConfig(), {cap});
        Patrol().initData();
        driver.Open(WindowModel::AutoPatrolView);
        EXPECT_EQ(driver.TextOf("timeTip3"), c.label);
        UIManager::CloseWindow(WindowModel::AutoPatrolView);
        driver.Advance(0.3f);
    }
}

TEST_F(PatrolTest, TheIncomeStopsAtTheCapAndIsCollectedOnce) {
    // Two hours more than the default cap, so the label, the patrol time and the coins must all
    // stop at 8 hours.
    Wait(10 * kHour);
    driver.Open(WindowModel::AutoPatrolView);
    driver.WaitForText("08:00:00");
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_autoPatrol), 1);
    EXPECT_EQ(Patrol().getPatrolTime(), 8 * kHour);
    const int64_t coins = ports::ItemCount(kCoin);
    driver.Tap("getBtn");
    CloseRewards();
    // CoinsOf takes minutes, hence 8 * 60 = 480 and not a count of seconds.
    EXPECT_EQ(ports::ItemCount(kCoin), coins + CoinsOf(8 * 60));
    // A bound and not zero: the patrol starts over at the take, and time runs on while the reward
    // window is closed.
    EXPECT_LT(Patrol().getPatrolTime(), 60);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_autoPatrol), 0);

    // Nothing has piled up since: the take is refused and nothing is granted.
    driver.ExpectError("TakePatrolReward refused");
    driver.Tap("getBtn");
    driver.Advance(0.5f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView));
    EXPECT_EQ(ports::ItemCount(kCoin), coins + CoinsOf(8 * 60));
}

TEST_F(PatrolTest, FastPatrolsCostEnergyAndRunOutIntoThePrivilegeCardOffer) {
    const int level = LobbyBattleLevelManager::GetPlayerAutoQuickBattleLevel();
    ASSERT_GT(level, 0);
    driver.Open(WindowModel::AutoPatrolView);
    EXPECT_TRUE(driver.Shows("X" + std::to_string(Configs::EpisodeConfig().At(level).Consumption[1])));
    // Three patrols, with 2, 1 and then 0 left after them; the next tap is the one refused.
    for (int left = 2; left >= 0; --left) {
        const int64_t coins = ports::ItemCount(kCoin);
        driver.Tap("quickPatrolBtn");
        CloseRewards();
        EXPECT_GT(ports::ItemCount(kCoin), coins);
        EXPECT_EQ(Patrol().getPatrolNumStr(), std::to_string(left));
    }
    // Without the privilege card there is no fourth; the card's offer is left to its own window.
    driver.ExpectError("FastPatrol refused with 50004");
    driver.Tap("quickPatrolBtn");
    driver.Advance(0.5f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView));
}

TEST_F(PatrolTest, WaitingRewardsShowThePatrolAfterTheNextLogin) {
    Wait(2 * kHour);
    Patrol().GetPatrolInfo();
    driver.Advance(0.2f);
    // The dot must be lit first, or finding it out after the logout would prove nothing.
    ASSERT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_autoPatrol), 1);
    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    // The account's patrol is forgotten with it.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_autoPatrol), 0);
    EXPECT_EQ(Patrol().getPatrolCanGetReward(), nullptr);
    driver.Login();
    const std::vector<WindowModel> keep{WindowModel::UIMainView, WindowModel::MainTitleView,
                                        WindowModel::AutoPatrolView};
    // The condition also acts: while the patrol window is not open, it closes the windows outside
    // the keep list, so that other pop-ups of the login don't stand in the way.
    driver.WaitUntil("the patrol's pop-up", [&] {
        if (UIManager::IsOpen(WindowModel::AutoPatrolView)) return true;
        UIManager::CloseAllWindow(keep);
        driver.Advance(0.2f);
        return false;
    });
    // The seconds are left out, as they move on during the login.
    EXPECT_TRUE(driver.Shows("02:00:"));
}

}  // namespace
}  // namespace wk
