/*
 * Plays two board games from the lobby menu to their rewards. The maze is rolled as often as a lap
 * needs and its lap reward claimed; the monopoly board is walked a chosen number of steps, so that
 * it ends on the lucky wheel. Both tests hold a reference to the manager's board data and wait for
 * it to change, because the windows and animations run behind the taps.
 */
#include <gmock/gmock.h>

#include "activities/boardgame/maze_activity_manager.h"
#include "activities/boardgame/monopoly_manager.h"
#include "config/enums/item_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kMazeDice = 10600021;
constexpr int kMonopolyDice = ToInt(EItemType::MonopolyDice);
/// The board game's first lucky-wheel cell, two steps from the start.
constexpr int kLuckyCell = 2;
// Length of the round, which the step count below wraps around.
constexpr int kCells = 24;

// Closes the window through the manager, not by a tap, and then lets half a second pass so that it
// is gone before the next tap.
void CloseRewards(drive::Driver& driver) {
    driver.WaitFor(WindowModel::CommonRewardView, 30);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
}

using BoardGamesJourney = ClientTest;

TEST_F(BoardGamesJourney, APlayerRollsTheMazeUntilALapAndClaimsItsReward) {
    EnterLobby([](standin::Player& player) { player.Grant(kMazeDice, 40); });
    driver.Tap("菜单");
    driver.Tap("iconMazeActivity");
    driver.WaitFor(WindowModel::MazeActivityView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::LobbyIconContainView)) << "the menu closes behind the maze";
    driver.Tap("skipAnimToggle");
    const auto& board = MazeActivityManager::Instance().PlayDiceData();
    // How many draws make a lap is left open. Each pass closes its rewards and waits for the
    // animation flag to drop, so the next tap doesn't land on a moving board.
    while (board.Laps() < 1) {
        driver.Tap("drawTenBtn");
        CloseRewards(driver);
        driver.WaitUntil("the board", [&] { return !MazeActivityManager::Instance().isPlayAnim; });
        driver.Advance(0.5f);
    }
    // The tap below can only claim a reward that is ready, so the test stops here if it isn't.
    ASSERT_TRUE(board.GetExtraRewardDatas()->front().IsCanReceiveReward());
    driver.Tap("MazePlayDiceProgressRewradItem/PropItem");
    CloseRewards(driver);
    driver.WaitUntil("the claimed lap", [&] { return board.GetExtraRewardDatas()->front().IsHaveReceivedReward(); });
    EXPECT_TRUE(driver.Shows("探险任务"));
}

TEST_F(BoardGamesJourney, AStaffPlayerWalksALapOntoTheLuckyWheelAndSpinsIt) {
    EnterLobby([](standin::Player& player) {
        player.Grant(kMonopolyDice, 5);
        // Staff tag, set for the step count typed into gmInput below.
        player.User().set_gamemangertag(1);
    });
    driver.Tap("菜单");
    driver.Tap("iconMonopoly");
    driver.WaitFor(WindowModel::MonopolyActivityMainView);
    driver.WaitUntil("the board", [] { return MonopolyManager::Instance().MonopolyInfo().GetGridDatas().has_value(); });
    driver.Advance(1);
    const auto& board = MonopolyManager::Instance().MonopolyInfo();
    // Laps and position are read before the move. The steps are the way forward to the lucky cell
    // plus a whole round: from cell 0 that is (2 - 0 + 24) % 24 + 24 = 26, which passes the start
    // and stops on cell 2. Adding kCells before the remainder keeps it from going negative when
    // the player stands beyond the lucky cell.
    const int lapsBefore = board.Laps();
    // Past the start once, then on to the lucky cell.
    driver.Type("gmInput", std::to_string((kLuckyCell - board.Pos() + kCells) % kCells + kCells));
    driver.Tap("playBtn");
    driver.WaitFor(WindowModel::MonopolyLuckyTurnTableView, 20);
    driver.Tap("startBtn");
    CloseRewards(driver);
    driver.WaitForClosed(WindowModel::MonopolyLuckyTurnTableView);
    driver.Advance(1);
    driver.Tap("btnReturn");
    EXPECT_FALSE(driver.IsOpen(WindowModel::MonopolyActivityMainView)) << "the turn has ended";
    EXPECT_FALSE(driver.IsOpen(WindowModel::LobbyIconContainView)) << "the menu closed behind the board";

    driver.Tap("菜单");
    driver.Tap("iconMonopoly");
    driver.WaitFor(WindowModel::MonopolyActivityMainView);
    // The board was closed and opened again, so lap and position must outlast the view that played
    // the turn.
    driver.WaitUntil("the lap", [&] { return board.Laps() == lapsBefore + 1; });
    EXPECT_EQ(board.Pos(), kLuckyCell);
}

}  // namespace
}  // namespace wk
