/*
 * Earns a season level by play, buys the advanced track and claims both tracks' rewards at once.
 * Battles given up early and the daily tasks supply the points, so PlayAndGiveUp must run before
 * ClaimDailyTasks. Item counts are read on the server, while texts, red dots and the pass record
 * are read on the client.
 */
#include <gmock/gmock.h>

#include "battle/battle_main.h"
#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "config/enums/item_type.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "proto/map.h"
#include "standin/player.h"
#include "tests/journeys/daily_tasks.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kSeasonPoints = ToInt(EItemType::UserSeasonBattlePassIntegral);
constexpr int kDiamonds = ToInt(EItemType::Diamond);
constexpr int kAdvancedGear = 5002;
constexpr int kAdvancedPrice = 980;
constexpr int kBattlesPlayed = 4;
constexpr int kPointsPerLevel = 100;

class SeasonPassJourney : public LobbyTest {
protected:
    /// Starts the shown level from the battle tab and gives it up at once; a finished battle all the same.
    void PlayAndGiveUp() {
        driver.Tap("btnStart");
        // Both conditions are needed: the scene may already be the fight while the battle is not
        // yet set up, and its buttons are tapped next.
        driver.WaitUntil("the battle",
                         [] { return LogicSceneManager::Instance().CheckCurSceneIsFight() && BattleMain::isInit; });
        driver.Tap("BtnInfo");
        driver.Tap("BtnQuit");
        driver.Tap("BtnSure");
        // Either window may appear first. The points summary, when it comes, has to be confirmed
        // before the combat value window can be waited for and closed.
        driver.WaitUntil("the way back", [this] {
            return driver.IsOpen(WindowModel::CombatValUpgradView) || driver.IsOpen(WindowModel::ShortPointSummaryView);
        });
        if (driver.IsOpen(WindowModel::ShortPointSummaryView)) driver.Tap("ShortPointSummaryView/btnSure");
        driver.WaitFor(WindowModel::CombatValUpgradView);
        driver.Tap("CombatValUpgradView/btnClose");
        driver.CloseLobbyPopUps();
    }
    int Owned(int item) {
        int count = 0;
        // The count is captured by reference and returned straight after, so this relies on
        // EditPlayer running the lambda before it returns.
        Server().EditPlayer([&count, item](standin::Player& player) { count = player.Count(item); });
        return count;
    }
};

TEST_F(SeasonPassJourney, TheDaysPlayRaisesTheSeasonPassWhoseBoughtTrackIsThenClaimedWithTheFreeOne) {
    // Four battles and the day's tasks and chests they finish make the day's activity a season level.
    for (int battle = 0; battle < kBattlesPlayed; ++battle) PlayAndGiveUp();
    ClaimDailyTasks(driver);
    // The exact amount matters: 100 points at 100 per level make level 1 with nothing left over,
    // which the window then shows as 0/100 and 1.
    EXPECT_EQ(Owned(kSeasonPoints), kPointsPerLevel);
    // Grants the full price, so the purchase is affordable whatever the player already owned.
    Server().EditPlayer([](standin::Player& player) { player.Grant(kDiamonds, kAdvancedPrice); });
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Find("seasonBattlePassRedDotItem")->ActiveInHierarchy()) << "the strip tells of the reward";
    driver.Tap("seasonBg");
    driver.WaitFor(WindowModel::SeasonBattlePassView);
    driver.WaitForText("0/100");
    EXPECT_EQ(driver.TextOf("curBattlePassLvText"), "1");

    // Read after the grant, so the later difference is the price alone.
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
    // Level 1 now has one reward on each track, hence two; before the purchase only the free one
    // could be claimed.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::SeasonBattlePassRed), 2) << "the free and the bought reward";

    driver.Tap("btnGetAll");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Tap("CommonRewardView/btnMask");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView)) << "one claim shows its rewards once";
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::SeasonBattlePassRed), 0);
    const auto* bought = LobbyPassCheckManager::Instance().FindActivityRecord(kAdvancedGear);
    // The record is dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(bought->isunlock());
    // Entry 1 is the level reached above; its status shows that the single claim also covered the
    // bought track.
    EXPECT_EQ(MapGet(bought->rewardstatus(), 1), md::REWARD_STATUS_RECEIVED);
}

}  // namespace
}  // namespace wk
