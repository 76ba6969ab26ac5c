/*
 * Follows the club's tasks from the host's data to the claimed reward, and checks when that data
 * is reported. The first tests hand the manager a record themselves and let the server count it.
 * The last runs on the WX platform, where the host supplies the data, and counts the reports
 * reaching the server.
 */
#include <gmock/gmock.h>

#include "activities/host_gifts/game_club_manager.h"
#include "config/enums/item_type.h"
#include "core/app_events.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "net/events.h"
#include "net/platform/platform_types.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);

GameClubManager& Club() { return GameClubManager::Instance(); }

class GameClubTest : public LobbyTest {};

TEST_F(GameClubTest, TheHostsDataCompletesTheTasksWhichAreThenClaimedFromTheWindow) {
    driver.Open(WindowModel::WXClubGiftView);
    driver.WaitForText("分享一条游戏圈帖子(0/1)");
    // Nothing is claimable yet, so the three tasks show the button that leads to the club.
    EXPECT_EQ(drive::FindTargets("rectShop/gotoBtn").size(), 3u);

    Club().ReportGameClubData({.signature = "sig", .encryptedData = "data", .iv = "iv"});
    driver.WaitForText("分享一条游戏圈帖子(1/1)");
    const int64_t diamonds = ports::ItemCount(kDiamond);
    driver.Tap("rectShop/getBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);
    // The count was taken before the claim, so the difference is the reward alone.
    EXPECT_EQ(ports::ItemCount(kDiamond), diamonds + 30);
    EXPECT_EQ(Club().getTaskDataList()[0]->getStatus(), md::REWARD_STATUS_RECEIVED);
    EXPECT_TRUE(driver.Shows("已领取"));
}

// The record lacks encryptedData and iv, so the server refuses it. The list is then fetched
// afresh, so the zeros come from the server's answer and not from tasks the client never updated.
TEST_F(GameClubTest, AnIncompleteRecordIsRefusedAndCountsNothing) {
    driver.ExpectError("ReportGameClubData refused");
    Club().ReportGameClubData({.signature = "sig"});
    driver.Advance(0.3f);
    bool fetched = false;
    Club().GetTaskListDataReq([&fetched](bool stored) { fetched = stored; });
    driver.Advance(0.3f);
    ASSERT_TRUE(fetched);
    for (const auto& task : Club().getTaskDataList()) {
        EXPECT_EQ(task->getCurProgress(), 0) << task->getTaskID();
        EXPECT_EQ(task->getStatus(), md::REWARD_STATUS_DISABLE);
    }
}

TEST_F(GameClubTest, AnotherAccountDoesNotSeeTheFirstOnesProgress) {
    Club().ReportGameClubData({.signature = "sig", .encryptedData = "data", .iv = "iv"});
    driver.Advance(0.3f);
    ASSERT_EQ(Club().getTaskDataList()[0]->getCurProgress(), 1);

    EventDispatcher::Fire(kOnBackToLogIn);
    // The tasks stay in the list after a return to login, but with progress 0 and disabled, where
    // the first one had just reached 1.
    for (const auto& task : Club().getTaskDataList()) {
        EXPECT_EQ(task->getCurProgress(), 0) << task->getTaskID();
        EXPECT_EQ(task->getStatus(), md::REWARD_STATUS_DISABLE);
    }
}

/// On the host that has a club, whose bridge hands over the club's data.
class GameClubHostTest : public ClientTest {
protected:
    GameClubHostTest() : ClientTest({.platform = EPlatformType::WX, .infoLog = false}) {}
    void SetUp() override { EnterLobby(); }
    // Counts what the server handled, so a report sent twice shows up even if the client's state
    // looks the same.
    int Reports() const { return Server().TimesHandled(md::CMD_REPORT_GAME_CLUB_DATA); }
};

TEST_F(GameClubHostTest, TheClubDataIsReportedOnlyWhileTheWindowIsShowing) {
    // Coming back to the foreground also checks the connection, which says so in the log.
    driver.ExpectError("回到前台");
    // Longer than the host takes to hand its data over.
    constexpr float kHostReply = 1;
    EventDispatcher::Fire(kGameEnterForeground);
    driver.Advance(kHostReply);
    EXPECT_EQ(Reports(), 0) << "no window";

    // Back from the host while the window is still coming up: its own show reports, once.
    UIManager::OpenWindow(WindowModel::WXClubGiftView);
    EventDispatcher::Fire(kGameEnterForeground);
    driver.WaitForText("分享一条游戏圈帖子(1/1)");
    driver.Advance(kHostReply);
    EXPECT_EQ(Reports(), 1);

    // With the window showing, a session update makes the client report again.
    EventDispatcher::Fire(kAccountSessionUpdate);
    driver.WaitUntil("a second report", [this] { return Reports() == 2; });
}

}  // namespace
}  // namespace wk
