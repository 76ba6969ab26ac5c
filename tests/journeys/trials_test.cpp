#include <gmock/gmock.h>

#include "modes/backpack/backpack_manager.h"
#include "modes/backpack/backpack_play_mgr.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kGoldTicket = 10201050;

class TrialsJourney : public LobbyTest {
protected:
    int Owned(int item) {
        int count = 0;
        Server().EditPlayer([&count, item](standin::Player& player) { count = player.Count(item); });
        return count;
    }
};

TEST_F(TrialsJourney, AGoldRushLevelIsWonFromItsCardAndThenSwept) {
    driver.Tap("MainBattlePanel/btnChallenge");
    driver.WaitFor(WindowModel::MainBattleModelSelectView);
    driver.Tap("ItemGoldRush/btnGo");
    driver.WaitFor(WindowModel::GoldRushLevelPreView);
    driver.WaitForText("第1关");
    const int tickets = Owned(kGoldTicket);
    driver.Tap("ChallengeBtn");
    const drive::PlayedBattle battle = drive::PlayBattle(driver);
    ASSERT_TRUE(battle.won);
    EXPECT_EQ(Owned(kGoldTicket), tickets - 1);

    // Back in the lobby the level window stands again, on the next level.
    driver.WaitFor(WindowModel::GoldRushLevelPreView);
    driver.WaitForText("第2关");
    EXPECT_TRUE(LobbyGoldRushManager::Instance().CheckIsPass(1));
    driver.Tap("SweepBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Owned(kGoldTicket), tickets - 2);
}

TEST_F(TrialsJourney, ABagRunIsStartedFromItsCardAndItsRecordKeepsTheWavesReached) {
    driver.Tap("MainBattlePanel/btnChallenge");
    driver.WaitFor(WindowModel::MainBattleModelSelectView);
    driver.Tap("ItemBackpackSyn/btnGo");
    driver.WaitFor(WindowModel::BackpackSynMainView);
    driver.Tap("fireBtn");
    const drive::PlayedBattle battle = drive::PlayBattle(driver);
    driver.WaitFor(WindowModel::BackpackSynMainView);
    const auto& record = BackpackManager::Instance().backpackSynData;
    driver.WaitUntil("the new record",
                     [&record, &battle] { return record && record->level() == (battle.won ? 1 : 0); });
    EXPECT_EQ(record->curlevel(), battle.won ? 2 : 1);
}

}  // namespace
}  // namespace wk
