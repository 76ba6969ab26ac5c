#include <gmock/gmock.h>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/plunder/plunder_manager.h"
#include "config/enums/error_code.h"
#include "net/login/server_manager.h"
#include "standin/features/home_base.h"
#include "standin/features/plunder.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = 10101002;

class PlunderEnemyViewTest : public LobbyTest {
protected:
    static PlunderManager& Plunder() { return PlunderManager::Instance(); }
    /// An enemy on offer, shown in its window, with the player's diamonds gone.
    std::string ShowEnemy() {
        Server().EditPlayer([](standin::Player& player) { player.Item(kDiamond).set_num(0); });
        driver.Await(Plunder().ReqMatchEnemy(false));
        MainHomeBasePanelManager::Instance().GetCityFreeBattleInfo();
        driver.Open(WindowModel::PlunderEnemyDetailView);
        driver.Advance(0.3f);
        return Plunder().Data().EnemyMatchData().MatchEnemyInfo()->UID();
    }
};

TEST_F(PlunderEnemyViewTest, ANewMatchWhileTheOfferRunsNeedsItsPriceButAFreeOneAsksNothing) {
    ShowEnemy();
    driver.Tap("refreshEnemyBtn");
    driver.WaitFor(WindowModel::CommonSourceView);
    UIManager::CloseWindow(WindowModel::CommonSourceView);

    // Once the offer has lapsed the new match is free, whatever the player owns.
    constexpr int64_t kLapse = 31 * 60;
    Server().GetClock().Advance(kLapse);
    ServerManager::SetServerTime(ServerManager::ServerTime() + kLapse);
    driver.Advance(1.5f);
    driver.Tap("refreshEnemyBtn");
    driver.WaitFor(WindowModel::PlunderSearchView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonSourceView));
}

TEST_F(PlunderEnemyViewTest, AnAttackOnAShieldedBaseIsRefusedAndLeavesTheOwnShieldAndAFreeNewMatch) {
    const std::string enemy = ShowEnemy();
    Server().EditPlayer([&](standin::Player& player) {
        standin::Player& target = *player.GetWorld().FindPlayer(enemy);
        standin::home_base::Of(target).shieldEnd = target.Now() + 3600;
        standin::home_base::Of(player).shieldEnd = player.Now() + 3600;
    });
    MainHomeBasePanelManager::Instance().GetCityFreeBattleInfo();
    driver.Advance(0.3f);
    driver.ExpectError("AttackEnemy refused");
    driver.Tap("attackBtn");
    driver.Advance(0.3f);
    while (driver.IsOpen(WindowModel::CommonMsgPopView)) {
        driver.Tap("btnSure");
        driver.Advance(0.3f);
    }
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.IsOpen(WindowModel::PlunderEnemyDetailView));
    EXPECT_TRUE(MainHomeBasePanelManager::Instance().rejectBattleData.CurIsRejectBattle());
    EXPECT_FALSE(driver.Shows("敌人刷新时间")) << "the refused offer's countdown is gone";

    // The next match is unpaid though the offer still runs and no diamond is left.
    driver.Tap("refreshEnemyBtn");
    driver.WaitFor(WindowModel::PlunderSearchView);
}

}  // namespace
}  // namespace wk
