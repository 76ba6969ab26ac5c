/*
 * Plays through the base's defence on one seeded player: raise the barracks, fill a slot of the
 * first wave, then upgrade that wave and finish it with diamonds. The test works the client
 * through its screens, and the fixture edits or copies the server's state directly. Time is moved
 * on the server's clock, after which the client has to fetch the buildings again. Results are read
 * from the server's state, the client's managers or both, so a change that reached only one side
 * shows up.
 */
#include <gmock/gmock.h>

#include "base/defence/deploy_manager.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "config/enums/item_type.h"
#include "net/login/server_manager.h"
#include "standin/features/base_defence.h"
#include "standin/features/home_base.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kBarracksPlot = 3, kCommandPlot = 5;

class BaseDefenceJourney : public ClientTest {
protected:
    /// A base with its main building, barracks and command centre standing, and ore and diamonds to spend.
    void SetUp() override {
        // Both states are reset before the plots are filled, so the base holds just what is set
        // here, whatever the player had before.
        EnterLobby([](standin::Player& player) {
            player.State<standin::HomeBaseState>() = {};
            player.State<standin::BaseDefenceState>() = {};
            player.Item(10201120).set_num(0);
            player.Item(ToInt(EItemType::Ore)).set_num(20'000);
            player.Item(ToInt(EItemType::Diamond)).set_num(5'000);
            auto& plots = standin::home_base::Of(player).plots;
            // Naming std::pair in the first entry fixes the element type, which lets the other
            // entries be bare braces. Plot 1 stands at level 6, the barracks at 2 and the command
            // centre at 3.
            for (const auto& [plot, level] : {std::pair{1, 6}, {kBarracksPlot, 2}, {kCommandPlot, 3}}) {
                plots[plot].level = level;
                plots[plot].state = md::CITY_BUILD_STATE_BUILD;
            }
        });
    }

    // The plot number picks the widget: Plot(3) gives
    // "itemContent3/HomeBaseItem/iconContent/icon".
    static std::string Plot(int posId) {
        return "itemContent" + std::to_string(posId) + "/HomeBaseItem/iconContent/icon";
    }
    // Returns a copy taken at the moment of the call, so it must be called again after each step
    // that changes the server.
    standin::BaseDefenceState Defence() {
        standin::BaseDefenceState state;
        Server().EditPlayer([&](standin::Player& player) { state = standin::base_defence::Of(player); });
        return state;
    }
    // The order matters: the clock moves first so that Settle sees the new time, and the client
    // asks only then, or it would fetch the old buildings. The closing advance gives the reply
    // time to arrive and be shown.
    void Pass(int64_t seconds) {
        Server().GetClock().Advance(seconds);
        Server().EditPlayer([](standin::Player& player) { standin::home_base::Settle(player); });
        MainHomeBasePanelManager::Instance().GetAllBuildData();
        driver.Advance(2.5f);
    }
};

TEST_F(BaseDefenceJourney, UpgradeTheBarracksDeployAWaveAndSpeedUpItsUpgrade) {
    driver.Tap("horBtns/btnChallenge");
    driver.WaitFor(PanelModel::MainCastlePanel);
    driver.Advance(0.5f);
    const auto& map = MainHomeBasePanelManager::Instance().data;

    // The barracks' window raises it a level, which brings the slime.
    driver.Tap(Plot(kBarracksPlot));
    driver.Tap("Image/upgradeBtn");
    driver.WaitFor(WindowModel::ZombiesBrracksMainView);
    driver.Advance(0.5f);
    driver.Tap("levelUpContent/levelBtn");
    driver.Advance(0.5f);
    EXPECT_EQ(map.GetMapItemData(kBarracksPlot)->GetBuildStatus(), BaseBuildStatus::UpgradeIng);
    // Past its end, until the server reports it done, the job still offers its speed-up and keeps its cost hidden.
    const int64_t now = ServerManager::ServerTime();
    // Only the client's idea of the time moves, to 5 seconds past the end. The server's clock
    // stays put, so the job is over by the client's time but not yet reported done.
    ServerManager::SetServerTime(map.GetMapItemData(kBarracksPlot)->GetBuildHandleEndTime() + 5);
    // Fired by hand so that the open window redraws with the shifted time.
    EventDispatcher::Fire(kMainHomeBasePanelGetSingleInfoSuccess, kBarracksPlot);
    EXPECT_NO_THROW(driver.Find("levelUpContent/accelerateBtn"));
    EXPECT_ANY_THROW(driver.Find("levelUpContent/costContent"));
    // The real time has to be back before the remaining time is read for Pass below.
    ServerManager::SetServerTime(now);
    UIManager::CloseWindow(WindowModel::ZombiesBrracksMainView);
    // One second more than the time left carries the clock past the end of the job, taking the
    // barracks from level 2 to 3.
    Pass(map.GetMapItemData(kBarracksPlot)->GetBuildHandleLeftTime() + 1);
    EXPECT_EQ(map.GetMapItemData(kBarracksPlot)->GetLevel(), 3);

    // The command centre's first slot takes as many of the first soldier as its control power allows.
    driver.Tap(Plot(kCommandPlot));
    driver.Tap("Image/descBtn");
    driver.WaitFor(PanelModel::DeployDetailPanel);
    driver.Advance(0.5f);
    driver.Tap("DeploySlotItem");
    driver.WaitFor(WindowModel::MyDefendDeployView);
    driver.Advance(0.3f);
    driver.Tap("deployBtn");
    driver.WaitForText("上阵成功");
    driver.WaitForClosed(WindowModel::MyDefendDeployView);
    const auto wave = Defence().waves.at(1);
    // Stops the test here if the slot is missing, as at(1) on the next line would throw.
    ASSERT_TRUE(wave.slots.contains(1));
    EXPECT_GT(wave.slots.at(1).count, 0);
    EXPECT_TRUE(DeployManager::Instance().GetDeployData().IsDeployed());

    // The wave's upgrade takes a worker, and diamonds finish it.
    driver.Tap("upgradeBtn");
    driver.WaitFor(WindowModel::DeployWaveUpgradeView);
    driver.Advance(0.5f);
    driver.Tap("content/levelBtn");
    driver.Advance(0.5f);
    EXPECT_GT(Defence().waves.at(1).upgradeEnd, 0);
    driver.Tap("accelerateBtn");
    driver.WaitFor(WindowModel::HomeBaseSpeedUpPop);
    driver.Tap("diamondBtn");
    driver.WaitForClosed(WindowModel::HomeBaseSpeedUpPop);
    driver.Advance(1);
    // The server's wave and the client's copy are checked apart, since the speed-up has to reach
    // both.
    EXPECT_EQ(Defence().waves.at(1).level, 2);
    EXPECT_EQ(DeployManager::Instance().GetDeployData().GetWaveDataByIndex(1)->Level(), 2);
}

}  // namespace
}  // namespace wk
