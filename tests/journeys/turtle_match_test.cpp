#include <gmock/gmock.h>

#include "activities/framework/activity_manager.h"
#include "activities/turtle_match/turtle_game_op.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "activities/turtle_match/turtle_match_game_panel.h"
#include "config/tables/turtle_touch_basic.h"
#include "lobby/shell/lobby_ports.h"
#include "standin/fault.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using State = TurtleGameEnum::TurtleGameState;

constexpr int kFunction = ToInt(EFuncType::TurtleTouch);

// --- Through the screens ---------------------------------------------------------------------------------------

class TurtleMatchTest : public LobbyTest {
protected:
    static Ref<TurtleMatchGamePanel> Board() {
        const auto main = UIManager::GetWindow<UIWindowBase>(WindowModel::TurtleMatchGameMainView);
        return main ? main->GetPanel<TurtleMatchGamePanel>(PanelModel::TurtleMatchGamePanel) : nullptr;
    }
    static bool InState(State state) {
        const auto board = Board();
        return board && board->GameOp() && board->GameOp()->GameState == state;
    }
    int Count(int item) {
        int count = 0;
        Server().EditPlayer([&](standin::Player& player) { count = player.Count(item); });
        return count;
    }
    void OpenGame() {
        driver.Open(WindowModel::TurtleMatchGameMainView);
        driver.WaitUntil("the activity", [] { return !ActivityManager::Instance().CheckActivityIsOver(kFunction); });
    }
    void Stake(bool skip = false) {
        OpenGame();
        if (skip) driver.Tap("skipAnimToggle");
        driver.Tap("lessTryBtn");
        driver.WaitFor(WindowModel::TurtleLuckyColorSelectView);
        driver.Tap("colorRows_0/slot1/TurtleItem");
        driver.Tap("sureBtn");
    }
    int Staked() const { return Configs::TurtleTouchBasic().At(1).IntPara[0][1]; }
};

TEST_F(TurtleMatchTest, AColourMustBeChosenAndCancellingStartsNothing) {
    OpenGame();
    driver.Tap("lessTryBtn");
    driver.WaitFor(WindowModel::TurtleLuckyColorSelectView);
    EXPECT_TRUE(driver.Shows("小试牛刀"));
    driver.Tap("sureBtn");
    driver.WaitForText("请选择一个幸运色");
    driver.Tap("cancelBtn");
    driver.WaitForClosed(WindowModel::TurtleLuckyColorSelectView);
    EXPECT_TRUE(InState(State::End));
    EXPECT_EQ(TurtleMatchGameMgr::Instance().RefData().CurSelectLuckyColorIndex(), -1);
    EXPECT_FALSE(TurtleMatchGameMgr::Instance().IsPlayingGame);
}

TEST_F(TurtleMatchTest, AGamePlayedToItsEndReportsEveryCollectedTurtle) {
    const int orders = Count(kTurtleOrderItem), pointsBefore = Count(kTurtlePointsItem);
    Stake();
    driver.WaitUntil("the packs", [] { return InState(State::Playing); });
    driver.Tap("autoPlaceToggle");
    driver.Tap("PlaceBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameRevivePopView, 300);
    driver.Tap("quitBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameEndPopView, 30);
    driver.WaitUntil("the board to clear", [] { return InState(State::End); });
    EXPECT_EQ(Count(kTurtleOrderItem), orders - Staked());
    const int points = Count(kTurtlePointsItem) - pointsBefore;
    EXPECT_GE(points, Staked() * TurtleMatchGameMgr::Instance().RefData().PackageExchangeRate());
    EXPECT_TRUE(driver.Shows(std::to_string(points)));
}

TEST_F(TurtleMatchTest, TwoQuickRevivePressesPayOnce) {
    Stake(true);
    driver.WaitUntil("the stake", [] { return InState(State::Start); });
    driver.Tap("PlaceBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameRevivePopView);
    int answers = 0;
    const Delegate<bool, int> count = [&answers](bool, int) { ++answers; };
    EventDispatcher::Add(kTurtleMatchGameReviveMsg, count);
    const int diamonds = Count(10101002);
    // The first answer is slow, so the second press comes while it is on its way.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_TURTLE_BATTLE_REVIVE, .seconds = 1});
    driver.Tap("normalReviveBtn");
    driver.Tap("normalReviveBtn");
    driver.WaitForClosed(WindowModel::TurtleMatchGameRevivePopView);
    EventDispatcher::Remove(kTurtleMatchGameReviveMsg, count);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(diamonds - Count(10101002), Configs::TurtleTouchBasic().At(5).IntPara[0][1]);
}

TEST_F(TurtleMatchTest, AGameWhoseWindowClosesItselfStillReportsItsTurtles) {
    const int orders = Count(kTurtleOrderItem), points = Count(kTurtlePointsItem);
    Stake();
    driver.WaitUntil("the packs", [] { return InState(State::Playing); });
    EventDispatcher::Fire(kOnShopPanelOpen);
    driver.WaitForClosed(WindowModel::TurtleMatchGameMainView);
    driver.Advance(0.5f);
    EXPECT_EQ(Count(kTurtleOrderItem), orders - Staked());
    EXPECT_EQ(Count(kTurtlePointsItem) - points,
              Staked() * TurtleMatchGameMgr::Instance().RefData().PackageExchangeRate());
}

}  // namespace
}  // namespace wk
