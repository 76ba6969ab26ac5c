#include "standin/features/turtle_match.h"
#include "activities/turtle_match/turtle_game_op.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "activities/turtle_match/turtle_match_game_panel.h"
#include "config/enums/task_behavior.h"
#include "lobby/player/func_type.h"
#include "standin/events.h"
#include "standin/player.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

using State = TurtleGameEnum::TurtleGameState;

Ref<TurtleMatchGamePanel> Board() {
    const auto main = UIManager::GetWindow<UIWindowBase>(WindowModel::TurtleMatchGameMainView);
    return main ? main->GetPanel<TurtleMatchGamePanel>(PanelModel::TurtleMatchGamePanel) : nullptr;
}

bool InState(State state) {
    const auto board = Board();
    return board && board->GameOp() && board->GameOp()->GameState == state;
}

/// A small stake with the third colour as the lucky one.
void StartGame(Driver& driver) {
    driver.Open(WindowModel::TurtleMatchGameMainView);
    driver.Tap("lessTryBtn");
    driver.WaitFor(WindowModel::TurtleLuckyColorSelectView);
    driver.Tap("colorRows_0/slot3/TurtleItem");
    driver.Tap("sureBtn");
    driver.WaitUntil("the packs to land", [] { return InState(State::Playing); });
}

/// A game two rounds in: turtles on the board, some collected, packs still closed.
void ShowGameInPlay(Driver& driver) {
    StartGame(driver);
    for (int round = 0; round < 2 && InState(State::Playing); ++round) {
        driver.Tap("PlaceBtn");
        driver.Advance(0.5f);
        driver.WaitUntil("the round to end", [] { return !InState(State::Start); });
    }
    driver.Advance(1.2f);
}

void ShowColourChoice(Driver& driver) {
    driver.Open(WindowModel::TurtleMatchGameMainView);
    driver.Tap("moreTryBtn");
    driver.WaitFor(WindowModel::TurtleLuckyColorSelectView);
    driver.Tap("colorRows_1/slot2/TurtleItem");
}

void ShowRanks(Driver& driver) {
    driver.Open(WindowModel::TurtleMatchGameMainView);
    driver.Tap("btnRank");
    driver.WaitFor(WindowModel::TurTleMatchRankView);
    driver.Advance(0.5f);
}

void ShowTotalRanks(Driver& driver) {
    ShowRanks(driver);
    driver.Tap("总积分");
}

/// A quick game played until its packs run out, which offers a revive over the board.
void RunOutOfPacks(Driver& driver) {
    driver.Open(WindowModel::TurtleMatchGameMainView);
    driver.Tap("skipAnimToggle");
    driver.Tap("lessTryBtn");
    driver.WaitFor(WindowModel::TurtleLuckyColorSelectView);
    driver.Tap("colorRows_0/slot4/TurtleItem");
    driver.Tap("sureBtn");
    driver.WaitUntil("the stake", [] { return InState(State::Start); });
    driver.Tap("PlaceBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameRevivePopView);
}

/// After one quick game the first score reward is on its way.
void ShowScoreRewards(Driver& driver) {
    RunOutOfPacks(driver);
    driver.Tap("quitBtn");
    driver.WaitFor(WindowModel::TurtleMatchGameEndPopView);
    UIManager::CloseWindow(WindowModel::TurtleMatchGameEndPopView);
    driver.Tap("btnScoreReward");
    driver.WaitFor(PanelModel::TurtleMatchScoreRewardPanel);
    driver.WaitUntil("the total", [] { return TurtleMatchGameMgr::Instance().RefData().TotalScore() > 0; });
}

/// A window of the match over its game, whose buttons open it.
std::function<void(Driver&)> OverTheGame(WindowModel window, Args args) {
    return [window, args](Driver& driver) {
        driver.Open(WindowModel::TurtleMatchGameMainView);
        driver.Advance(0.3f);
        driver.Open(window, args);
    };
}

// A best of 64 this round, which the end windows' record and ordinary game are measured against.
constexpr int kBest = 64;

const GalleryEntries kEntries{
    {WindowModel::TurtleMatchGameMainView},
    {.view = WindowModel::TurtleMatchGameMainView, .show = ShowGameInPlay, .variant = "Playing"},
    {.view = PanelModel::TurtleMatchGamePanel,
     .show = [](Driver& driver) { driver.Open(WindowModel::TurtleMatchGameMainView); }},
    {.view = WindowModel::TurtleLuckyColorSelectView, .show = ShowColourChoice},
    {.view = WindowModel::TurtleMatchGameEndPopView, .args = {86, kBest}, .variant = "Record"},
    {WindowModel::TurtleMatchGameEndPopView, {41, kBest}},
    {.view = WindowModel::TurtleMatchGameRevivePopView, .show = RunOutOfPacks},
    {WindowModel::ActivityTaskView, {ToInt(EFuncType::TurtleTouch), std::string("TurtleTouchTask"), 2}},
    {.view = WindowModel::TurTleMatchShopView, .show = OverTheGame(WindowModel::TurTleMatchShopView, {4})},
    {.view = WindowModel::TurTleMatchShopView,
     .show = OverTheGame(WindowModel::TurTleMatchShopView, {3}),
     .variant = "Exchange"},
    {.view = WindowModel::TurTleMatchRankView, .show = ShowRanks},
    {.view = WindowModel::TurTleMatchRankView, .show = ShowTotalRanks, .variant = "Total"},
    {WindowModel::TurTleMatchRankRewardView},
    {.view = PanelModel::TurtleMatchScoreRewardPanel, .show = ShowScoreRewards},
};

const VeteranTrait kVeteran([](standin::Player& player) {
    player.Grant(kTurtleOrderItem, 45);
    player.Grant(kTurtlePointsItem, 260);
    player.Grant(kTurtleTokenItem, 12);
    // Some games played this round, the last one ordinary; some of their points went to the shop. The score
    // rewards' tasks count the same total.
    constexpr int kTotal = 388;
    standin::turtle_match::SetScores(player, 41, kBest, kTotal);
    player.Publish(
        standin::Did{Configs::TASK_BEHAVIOR_OWN_ACTIVITY_ITEM_TOTAL_SCORE, kTotal, ToInt(EFuncType::TurtleTouch)});
});

}  // namespace
}  // namespace wk::drive
