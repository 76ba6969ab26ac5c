/*
 * Checks that an airdrop crate is claimed or given up once, and that its two windows close with
 * it. Each test starts from a player who has ended a battle, then uses the windows or calls the
 * manager directly. Item counts taken before and after show what was granted, while delayed
 * replies and a moved clock cover the cases that depend on timing.
 */
#include <gmock/gmock.h>

#include <string_view>

#include "activities/airdrop/airdrop_supply_manager.h"
#include "core/ports.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

AirdropSupplyManager& Airdrop() { return AirdropSupplyManager::Instance(); }

class AirdropTest : public ClientTest {
protected:
    void SetUp() override {
        EnterLobby([](standin::Player& player) { player.Publish(standin::BattleEnded{1, 1, true}); });
    }
    void Open() {
        driver.Open(WindowModel::AirdropSupplyView);
        driver.Advance(0.3f);
    }
};

TEST_F(AirdropTest, OneAdvertClaimsTheCrateAndBothWindowsGoWithIt) {
    Open();
    ASSERT_TRUE(Airdrop().IsOpen());
    ASSERT_TRUE(Airdrop().GetRewardList());
    // A copy, so the item's id and count can still be compared after the claim, whatever becomes
    // of the manager's list.
    const PropData first = Airdrop().GetRewardList()->front();
    const int64_t before = ports::ItemCount(first.propID);
    // Closing does not leave at once: it brings up a second window, which offers the claim again
    // or the way out.
    driver.Tap("closeBtn");
    driver.WaitFor(WindowModel::AirdropCloseView);

    // Both windows have a button of this name, so the path names the window as well.
    driver.Tap("AirdropCloseView/recieveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.WaitForClosed(WindowModel::AirdropSupplyView);
    driver.WaitForClosed(WindowModel::AirdropCloseView);
    EXPECT_EQ(ports::ItemCount(first.propID), before + first.count);
    EXPECT_FALSE(Airdrop().IsOpen());
}

TEST_F(AirdropTest, AGivenUpCrateGrantsNothingAndTheNextOpeningClosesAtOnce) {
    Open();
    const PropData first = Airdrop().GetRewardList()->front();
    const int64_t before = ports::ItemCount(first.propID);
    driver.Tap("closeBtn");
    driver.WaitFor(WindowModel::AirdropCloseView);
    driver.Tap("quitBtn");
    driver.WaitForClosed(WindowModel::AirdropSupplyView);
    driver.WaitForClosed(WindowModel::AirdropCloseView);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView));
    EXPECT_EQ(ports::ItemCount(first.propID), before);

    // The crate is gone, so the window must close without a tap.
    Open();
    driver.WaitForClosed(WindowModel::AirdropSupplyView);
    EXPECT_FALSE(Airdrop().IsOpen());
}

// The window does not look again at midnight, so the crate it shows must still be there to claim.
TEST_F(AirdropTest, ACrateShownBeforeMidnightIsClaimedAfterIt) {
    Open();
    const PropData first = Airdrop().GetRewardList()->front();
    const int64_t before = ports::ItemCount(first.propID);
    auto& clock = Server().GetClock();
    // Moves the clock to a minute past midnight: from 23:00 that is 3600 + 60 = 3660 seconds.
    clock.Advance(clock.NextMidnight() - clock.Now() + 60);
    driver.Tap("AirdropSupplyView/recieveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(ports::ItemCount(first.propID), before + first.count);
}

TEST_F(AirdropTest, ACrateGivenUpAgainBeforeItsReplyCameIsNotSent) {
    // The delay keeps the first request unanswered while the second is made.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TAKE_AIR_DROP_REWARD, .seconds = 1});
    auto first = Airdrop().ReqTakeAirDropReward(true);
    // The second call reports failure while the first still succeeds. The server's count of 1
    // shows that the second was never sent.
    EXPECT_FALSE(driver.Await(Airdrop().ReqTakeAirDropReward(true)));
    EXPECT_TRUE(driver.Await(std::move(first)));
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_AIR_DROP_REWARD), 1);
}

TEST_F(AirdropTest, AReplyThatComesAfterTheWindowClosedLeavesItAlone) {
    ASSERT_TRUE(driver.Await(Airdrop().ReqTakeAirDropReward(true)));
    driver.Advance(0.3f);
    // Injected after the crate has been dealt with, so the delay falls on the read made by the
    // window.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_AIR_DROP_DATA, .seconds = 1});
    UIManager::OpenWindow(WindowModel::AirdropSupplyView);
    driver.WaitFor(WindowModel::AirdropSupplyView);
    UIManager::CloseWindow(WindowModel::AirdropSupplyView);
    // Runs past the one-second delay, so the reply arrives when its window is already closed.
    driver.Advance(1.5f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::AirdropSupplyView));
    EXPECT_FALSE(Airdrop().IsOpen());
}

}  // namespace
}  // namespace wk
