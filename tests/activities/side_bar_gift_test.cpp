#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "core/ports.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);

class SideBarGiftTest : public LobbyTest {
protected:
    void EnterFromTheSideBar() {
        // Publishes the behavior on the server, as if the player had done it; the short advance
        // after it lets the client hear of it.
        Server().EditPlayer([](standin::Player& player) {
            player.Publish(standin::Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, 1, 1});
        });
        driver.Advance(0.1f);
    }
};

TEST_F(SideBarGiftTest, TheButtonFollowsTheTaskFromGoingToClaimingToClaimed) {
    driver.Open(WindowModel::SideBarGiftView);
    driver.WaitForText("前往");
    UIManager::CloseWindow(WindowModel::SideBarGiftView);

    EnterFromTheSideBar();
    driver.Open(WindowModel::SideBarGiftView);
    driver.WaitForText("领取");
    const int64_t diamonds = ports::ItemCount(kDiamond);
    driver.Tap("btnGet");
    driver.WaitForClosed(WindowModel::SideBarGiftView);
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(ports::ItemCount(kDiamond), diamonds + 50);
    UIManager::CloseWindow(WindowModel::CommonRewardView);

    driver.Open(WindowModel::SideBarGiftView);
    driver.WaitForText("已领取");
    // Once claimed, a tap does nothing, whereas the claiming tap closed the window.
    driver.Tap("btnGet");
    driver.Advance(0.3f);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::SideBarGiftView));
}

}  // namespace
}  // namespace wk
