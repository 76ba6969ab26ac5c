#include <gmock/gmock.h>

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
    const PropData first = Airdrop().GetRewardList()->front();
    const int64_t before = ports::ItemCount(first.propID);
    driver.Tap("closeBtn");
    driver.WaitFor(WindowModel::AirdropCloseView);

    driver.Tap("AirdropCloseView/recieveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.WaitForClosed(WindowModel::AirdropSupplyView);
    driver.WaitForClosed(WindowModel::AirdropCloseView);
    EXPECT_EQ(ports::ItemCount(first.propID), before + first.count);
    EXPECT_FALSE(Airdrop().IsOpen());
}

TEST_F(AirdropTest, AGivenUpCrateGrantsNothingAndTheNextOpeningSaysWhenMoreComes) {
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

    Open();
    driver.WaitForText("今日首场胜利后，会有空投补给降落");
    driver.WaitForClosed(WindowModel::AirdropSupplyView);
}

}  // namespace
}  // namespace wk
