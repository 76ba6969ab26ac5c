#include <gmock/gmock.h>

#include "commerce/pass/battle_pass_manager.h"
#include "config/enums/item_type.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "standin/fault.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kSeasonPoints = ToInt(EItemType::UserSeasonBattlePassIntegral);
constexpr int kDiamonds = ToInt(EItemType::Diamond);
constexpr int kAdvancedPrice = 980;

class SeasonPassTest : public LobbyTest {
protected:
    /// 250 points: the first level's 150 and 50 of the second's 100.
    SeasonPassTest() {
        Server().EditPlayer([](standin::Player& player) { player.Grant(kSeasonPoints, 250); });
    }
};

TEST_F(SeasonPassTest, TheWindowShowsTheSeasonAndClaimsEveryWaitingFreeReward) {
    driver.Open(WindowModel::SeasonBattlePassView);
    driver.WaitForText("第1赛季");
    driver.WaitForText("50/100");
    driver.WaitForText("(0/5)");
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::SeasonBattlePassRed), 2);

    driver.Tap("btnGetAll");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The path names the window because the tap is meant for its mask. It must dismiss the rewards
    // alone, leaving the pass window beneath open.
    driver.Tap("CommonRewardView/btnMask");
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::SeasonBattlePassRed), 0);
    EXPECT_TRUE(driver.IsOpen(WindowModel::SeasonBattlePassView));
}

TEST_F(SeasonPassTest, APaidTrackIsBoughtForItsPriceAndItsCellsBecomeClaimable) {
    // The price is granted on top of whatever the player holds, so the purchase is affordable
    // without knowing that balance.
    Server().EditPlayer([](standin::Player& player) { player.Grant(kDiamonds, kAdvancedPrice); });
    driver.Open(WindowModel::SeasonBattlePassView);
    driver.WaitForText("第1赛季");
    driver.Tap("btnLv1");
    driver.WaitFor(WindowModel::ActivityPassCheckBuyPreviewView);
    driver.WaitForText("解锁赛季进阶通行证");
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitForText("成功激活赛季进阶通行证");
    driver.WaitForClosed(WindowModel::ActivityPassCheckBuyPreviewView);
    // The two reached levels of the bought track wait beside the free track's.
    driver.Advance(0.5f);
    // Two free rewards and two of the paid track make 4; nothing was claimed before the purchase.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::SeasonBattlePassRed), 4);
}

TEST_F(SeasonPassTest, TheExtraRewardWaitsForItsProgress) {
    driver.Open(WindowModel::SeasonBattlePassView);
    driver.WaitForText("0/500");
    driver.Tap("extraRewardBtn");
    driver.WaitForText("条件不满足，无法领取额外奖励");
}

// The button offers the extra reward on the progress as it was until the season is read again after the take: tapped
// again meanwhile, it sends nothing, as the progress is spent by then.
TEST_F(SeasonPassTest, TheExtraRewardTappedAgainBeforeTheSeasonIsReadAgainIsTakenOnce) {
    // A reference, not a copy, so the loop condition below sees what every new read of the season
    // brings.
    auto& season = BattlePassManager::Instance().PassData().SeasonData;
    driver.Await(BattlePassManager::Instance().ReqGetUserSeasonBattlePassData());
    while (!season.IsCanTakeExtraReward()) {
        Server().EditPlayer([](standin::Player& player) { player.Grant(kSeasonPoints, 100); });
        // A failed read ends the test here; without the assertion the loop could go on granting
        // points forever.
        ASSERT_TRUE(driver.Await(BattlePassManager::Instance().ReqGetUserSeasonBattlePassData()));
    }
    driver.Open(WindowModel::SeasonBattlePassView);
    driver.WaitForText("第1赛季");
    const int taken = Server().TimesHandled(md::CMD_TAKE_SEASON_BATTLE_PASS_EXTRA_REWARD);
    // Both answers are delayed to open two gaps. The tap 0.3 seconds after the first falls before
    // the take is answered, and the one after the reward window closes falls before the season has
    // been read again.
    for (const md::CMD slow :
         {md::CMD_TAKE_SEASON_BATTLE_PASS_EXTRA_REWARD, md::CMD_GET_USER_SEASON_BATTLE_PASS_DATA}) {
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = slow, .seconds = 1});
    }
    driver.Tap("extraRewardBtn");
    driver.Advance(0.3f);
    driver.Tap("extraRewardBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.1f);
    driver.Tap("extraRewardBtn");
    // Two seconds outlast the one-second delays, so a surplus request would have been handled
    // before the count is compared.
    driver.Advance(2);
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_SEASON_BATTLE_PASS_EXTRA_REWARD), taken + 1);
}

TEST_F(SeasonPassTest, TheNoticeTellsTheDaysLeftAndClosesOnConfirm) {
    // The argument 3 is the number of days that the expected text shows.
    driver.Open(WindowModel::SeasonBattlePassNoticeView, {3});
    driver.WaitForText("本赛季还剩3天结束，记得领取赛季通行证的奖励");
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::SeasonBattlePassNoticeView);
}

}  // namespace
}  // namespace wk
