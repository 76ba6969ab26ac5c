#include <gmock/gmock.h>

#include "modes/ruins/lobby_ruins_trial_manager.h"
#include "modes/world_boss/world_boss_manager.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCompass = LobbyRuinsTrialManager::kTicketItem;

class RuinsJourney : public LobbyTest {
protected:
    int Owned(int item) {
        int count = 0;
        Server().EditPlayer([&count, item](standin::Player& player) { count = player.Count(item); });
        return count;
    }

    /// A strong player is offered the lifelong card before the battle; the journey fights on.
    void FightOnIfOffered() {
        driver.Advance(0.5f);
        if (UIManager::IsOpen(WindowModel::CommonMsgPopView)) driver.Tap("继续挑战");
    }
};

TEST_F(RuinsJourney, AFloorIsClimbedFromTheBattleTabAndItsProgressRewardClaimed) {
    driver.Tap("btnRuinTrail");
    driver.WaitFor(WindowModel::RuinsMainView);
    driver.WaitForText("第1层废墟");
    const int tickets = Owned(kCompass);
    driver.Tap("btnChallenge");
    FightOnIfOffered();
    const drive::PlayedBattle battle = drive::PlayBattle(driver);
    ASSERT_TRUE(battle.won);
    EXPECT_EQ(battle.mode, BattleMode::Ruins);

    // Back in the lobby the tower stands again, one floor higher, and the first ruin task is done.
    driver.WaitFor(WindowModel::RuinsMainView);
    driver.WaitUntil("the next floor",
                     [] { return LobbyRuinsTrialManager::Instance().GetNowCanChallengeLevel() == 2; });
    EXPECT_EQ(Owned(kCompass), tickets - 1);
    driver.Tap("btnProgressReward");
    driver.WaitFor(WindowModel::RuinsRewardView);
    driver.WaitForText("通关第1层废墟");
    driver.Tap("btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
}

TEST_F(RuinsJourney, TheWorldBossIsSignedUpForFoughtSweptAndAPassLevelClaimed) {
    driver.Tap("MainBattlePanel/btnChallenge");
    driver.WaitFor(WindowModel::MainBattleModelSelectView);
    driver.Tap("ItemWorldBoss/btnSignUp");
    driver.Tap("ItemWorldBoss/btnGo");
    driver.WaitFor(WindowModel::WorldBossMainView);
    driver.WaitForText("免费次数：3");
    driver.Tap("fireBtn");
    const drive::PlayedBattle battle = drive::PlayBattle(driver);
    EXPECT_EQ(battle.mode, BattleMode::WorldBoss);

    // The lobby brings the boss's window back, with a try used and the first pass level reached.
    driver.WaitFor(WindowModel::WorldBossMainView);
    driver.WaitForText("免费次数：2");
    EXPECT_GT(WorldBossManager::Instance().myDailyTotalDamage, 0);

    // With a fight today, the day's best damage can be swept for another try.
    driver.Tap("sweepBtn");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    driver.Tap("btnSure");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.WaitForText("免费次数：1");
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Tap("btnJIjin");
    driver.WaitFor(WindowModel::WorldBossBattlePassView);
    driver.Tap("btnGetAll");
    driver.WaitFor(WindowModel::CommonRewardView);
}

}  // namespace
}  // namespace wk
