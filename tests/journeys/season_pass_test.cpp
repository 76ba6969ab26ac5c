#include <gmock/gmock.h>

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "proto/map.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kSeasonPoints = 10301013;
constexpr int kDiamonds = 10101002;
constexpr int kAdvancedGear = 5002;
constexpr int kAdvancedPrice = 980;

class SeasonPassJourney : public LobbyTest {
protected:
    int Owned(int item) {
        int count = 0;
        Server().EditPlayer([&count, item](standin::Player& player) { count = player.Count(item); });
        return count;
    }
};

TEST_F(SeasonPassJourney, TheSeasonStripOpensThePassWhoseBoughtTrackIsThenClaimedWithTheFreeOne) {
    // The day's activity has reached two levels of the season.
    Server().EditPlayer([](standin::Player& player) {
        player.Grant(kSeasonPoints, 250);
        player.Grant(kDiamonds, kAdvancedPrice);
    });
    driver.Tap("btnSeason");
    driver.WaitFor(WindowModel::SeasonBattlePassView);
    driver.WaitForText("50/100");

    const int diamonds = Owned(kDiamonds);
    driver.Tap("btnLv1");
    driver.WaitFor(WindowModel::ActivityPassCheckBuyPreviewView);
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitForText("成功激活赛季进阶通行证");
    driver.WaitForClosed(WindowModel::ActivityPassCheckBuyPreviewView);
    EXPECT_EQ(Owned(kDiamonds), diamonds - kAdvancedPrice);
    driver.Advance(0.5f);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::SeasonBattlePassRed), 4);

    driver.Tap("btnGetAll");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Tap("CommonRewardView/btnMask");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView)) << "one claim shows its rewards once";
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::SeasonBattlePassRed), 0);
    const auto* bought = LobbyPassCheckManager::Instance().FindActivityRecord(kAdvancedGear);
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(bought->isunlock());
    for (const int level : {1, 2}) EXPECT_EQ(MapGet(bought->rewardstatus(), level), md::REWARD_STATUS_RECEIVED);
}

}  // namespace
}  // namespace wk
