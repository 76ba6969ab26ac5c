/*
 * Plays the fishing activity through the lobby's buttons on an account stocked with lures, then
 * checks the windows shown and the items owned. The tests share one path: open the pond, cast and
 * stop, then work the line until fishing ends in a reward or a failure window. How the reel is
 * held decides that ending, so this is where the tests mainly differ.
 */
#include <gmock/gmock.h>

#include "activities/fishing/fishing_activity_manager.h"
#include "activities/fishing/fishing_main_view.h"
#include "config/enums/item_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kLure = ToInt(EItemType::FishingLure), kScoreCoin = ToInt(EItemType::FishingScore),
              kGold = ToInt(EItemType::Coin);
/// 20000 gold for 60 score coins.
constexpr int kGoldGoods = 2801001, kGoldGoodsPrice = 60;

int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

class FishingJourney : public ClientTest {
protected:
    // Taps the rate button until the view wants a single fish, so that a cast costs one lure and
    // the 40 granted last for many casts.
    Ref<FishingMainView> OpenPond() {
        EnterLobby([](standin::Player& player) { player.Grant(kLure, 40); });
        driver.Tap("菜单");
        driver.Tap("iconFishing");
        driver.WaitFor(WindowModel::FishingMainView);
        driver.Advance(0.5f);
        const auto view = UIManager::GetWindow<FishingMainView>(WindowModel::FishingMainView);
        while (view->WantFishNum() != 1) driver.Tap("btnRate");
        return view;
    }
    // Returns only once the view reports fishing. Fight relies on this, because its loop would be
    // skipped if the bite had not come yet.
    void Hook(const Ref<FishingMainView>& view) {
        driver.Tap("btnFishOne");
        driver.Advance(0.3f);
        driver.Tap("btnStop");
        driver.WaitUntil("the bite", [&] { return view->IsFishing(); });
    }
    /// Reels while the line is slack and eases off when it is taut, or never reels; the window of the outcome is
    /// left open.
    WindowModel Fight(const Ref<FishingMainView>& view, bool reel) {
        while (view->IsFishing()) {
            // At a tension of 0.5 the reel is held for another 0.2; at 0.6 or above the line rests
            // for 0.2.
            if (reel && view->Reel().lineTension < 0.6f) {
                driver.Hold("btnReel", 0.2f);
            } else {
                driver.Advance(0.2f);
            }
        }
        // Fishing may stop before its window is up, so either window is awaited before the outcome
        // is read.
        driver.WaitUntil("the result", [&] {
            return driver.IsOpen(WindowModel::FishingRewardView) || driver.IsOpen(WindowModel::FishingFailRewardView);
        });
        return driver.IsOpen(WindowModel::FishingRewardView) ? WindowModel::FishingRewardView
                                                             : WindowModel::FishingFailRewardView;
    }
};

TEST_F(FishingJourney, AnAnglerLandsFishAndExchangesTheScoreForGold) {
    const auto view = OpenPond();
    int catches = 0;
    // Running out of lures also ends the loop, so it cannot go on forever when the score stays
    // short of 60.
    while (Owned(kScoreCoin) < kGoldGoodsPrice && Owned(kLure) > 0) {
        Hook(view);
        const WindowModel result = Fight(view, true);
        if (result == WindowModel::FishingRewardView) {
            ++catches;
            EXPECT_TRUE(driver.Shows("本次最大收获"));
        }
        driver.Tap("btnMask");
        driver.WaitForClosed(result);
    }
    // A lost fish pays score coins too, so reaching the price would not prove that anything was
    // caught.
    ASSERT_GT(catches, 0);
    ASSERT_GE(Owned(kScoreCoin), kGoldGoodsPrice);
    EXPECT_EQ(FishingActivityManager::Instance().GetNowAllScore(), Owned(kScoreCoin));

    driver.Tap("btnExchange");
    driver.WaitFor(WindowModel::FishingExchangeView);
    driver.Advance(0.5f);
    const int gold = Owned(kGold);
    driver.Tap("shop_" + std::to_string(kGoldGoods) + "/rectShop/btnBuy");
    driver.WaitUntil("the gold", [&] { return Owned(kGold) > gold; });
    EXPECT_EQ(Owned(kGold), gold + 20000);
}

TEST_F(FishingJourney, AFishLeftOnASlackLineGetsAwayAndOnlyTheConsolationIsPaid) {
    const auto view = OpenPond();
    Hook(view);
    EXPECT_EQ(Fight(view, false), WindowModel::FishingFailRewardView);
    EXPECT_TRUE(driver.Shows("鱼跑了，下次收线快一点"));
    EXPECT_GT(Owned(kScoreCoin), 0);
    EXPECT_FALSE(FishingActivityManager::MyFishingStatus());
    driver.Tap("btnMask");
    // The buttons come back for the next cast.
    driver.WaitForClosed(WindowModel::FishingFailRewardView);
    EXPECT_NE(driver.Find("btnFishOne"), nullptr);
    // 40 lures granted, less one for the single cast.
    EXPECT_EQ(Owned(kLure), 39);
}

// Holds the reel directly instead of calling Fight, which would ease off at 0.6 and keep the rod
// whole.
TEST_F(FishingJourney, ReelingWithoutLetUpSnapsTheRod) {
    const auto view = OpenPond();
    Hook(view);
    while (view->IsFishing()) driver.Hold("btnReel", 0.3f);
    driver.WaitFor(WindowModel::FishingFailRewardView);
    EXPECT_TRUE(driver.Shows("爆竿了，鱼挣脱了鱼钩"));
}

}  // namespace
}  // namespace wk
