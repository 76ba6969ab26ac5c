#include <gmock/gmock.h>

#include <string>

#include "config/enums/month_card.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;

constexpr int kLifelongCard = Configs::MONTH_CARD_FOREVER;
constexpr const char* kLifelongBuy = "LifelongCard/BG/RightObj/btnBuy";

class LifelongCardJourney : public LobbyTest {
protected:
    /// The level the carousel shows, read from its title "第N关".
    int ShownLevel() const {
        const std::string title = driver.TextOf("textLevel");
        return std::stoi(title.substr(std::string("第").size()));
    }
    static bool HasThreeStars(int level) {
        const md::BattleLevelData* record = Launcher::FindLevelData(level);
        return record && record->bestbattleresult() == md::BATTLE_RESULT_THREE_STAR;
    }
    /// Turns the battle tab to the nearest level already won with three stars.
    void TurnToACrushedLevel() {
        while (!HasThreeStars(ShownLevel())) {
            driver.Tap("SwitchL");
            driver.Advance(0.4f);
        }
    }
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        driver.TapAt({540, 300});
        driver.WaitForClosed(WindowModel::CommonRewardView);
    }
};

TEST_F(LifelongCardJourney, TheCardBoughtFromTheLobbyIconPassesAThreeStarLevelFromItsStartButton) {
    ASSERT_FALSE(ports::HasMonthCard(kLifelongCard));
    driver.Tap("菜单");
    driver.Tap("iconMonthCard");
    driver.WaitFor(WindowModel::MonthCardView);
    driver.WaitForText("终身卡");
    driver.Drag("rectScrollView", {0, 600});
    driver.Advance(0.5f);
    // Paid for money through the channel; the server delivers the card.
    driver.Tap(kLifelongBuy);
    CloseRewards();
    driver.WaitUntil("the lifelong card", [] { return ports::HasMonthCard(kLifelongCard); });
    // A card held for good is not sold again; its daily gift is offered instead.
    EXPECT_TRUE(driver.Find("LifelongCard/BG/RightObj/btnGet"));
    driver.Tap("Win/Bot/btnClose");
    driver.WaitForClosed(WindowModel::MonthCardView);
    UIManager::CloseWindow(WindowModel::LobbyIconContainView);

    // Back on the battle tab, turn to the nearest level already won with three stars.
    TurnToACrushedLevel();
    driver.Tap("btnStart");
    driver.WaitFor(WindowModel::SkipBattleView);
    driver.Tap("Win/BtnSkip");
    CloseRewards();
    EXPECT_FALSE(LogicSceneManager::Instance().CheckCurSceneIsFight()) << "the level is passed without a fight";
}

TEST_F(LifelongCardJourney, TheStartButtonOfACrushedLevelOffersTheCardToAPlayerWithoutItAndSkipsOnceItIsBought) {
    ASSERT_FALSE(ports::HasMonthCard(kLifelongCard));
    TurnToACrushedLevel();
    driver.Tap("btnStart");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    driver.WaitForText("您的战力可以碾压当前关卡\n是否开启终身卡解锁战力碾压功能？");
    driver.Tap("前往购买");
    // Only the card is offered, and bought through the channel.
    driver.WaitFor(WindowModel::MonthCardView);
    driver.WaitForText("终身卡");
    driver.Tap(kLifelongBuy);
    CloseRewards();
    driver.WaitUntil("the lifelong card", [] { return ports::HasMonthCard(kLifelongCard); });
    UIManager::CloseWindow(WindowModel::MonthCardView);
    driver.WaitForClosed(WindowModel::MonthCardView);

    driver.Advance(1.2f);
    driver.Tap("btnStart");
    driver.WaitFor(WindowModel::SkipBattleView);
    driver.Tap("Win/BtnSkip");
    CloseRewards();
    EXPECT_FALSE(LogicSceneManager::Instance().CheckCurSceneIsFight());
}

TEST_F(LifelongCardJourney, ALevelNotYetWonWithThreeStarsStartsAtOnceWithoutTheOffer) {
    while (HasThreeStars(ShownLevel())) {
        driver.Tap("SwitchR");
        driver.Advance(0.4f);
    }
    driver.Tap("btnStart");
    driver.WaitUntil("the battle", [] { return LogicSceneManager::Instance().CheckCurSceneIsFight(); });
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonMsgPopView));
}

}  // namespace
}  // namespace wk
