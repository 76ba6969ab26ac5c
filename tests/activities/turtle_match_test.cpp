/*
 * Checks the arithmetic of a turtle matching game without opening a window: single simulated
 * rounds, whole quick games, settings read from table rows, and the player's own score on
 * leaderboards. A round takes matched turtles off a 3 by 3 board, adds to a reward and counts the
 * kinds of match in the game's record. The lucky colour and the player's scores sit in the shared
 * game manager, so a test sets what it relies on before it asks.
 */
#include <gmock/gmock.h>

#include "activities/framework/activity_enum.h"
#include "activities/turtle_match/turtle_game_op.h"
#include "activities/turtle_match/turtle_match_feature.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "config/enums/item_type.h"
#include "config/tables/activity.h"
#include "config/tables/turtle_touch_basic.h"
#include "lobby/player/func_type.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

using testing::Pair;
using testing::UnorderedElementsAre;
using E = TurtleGameEnum;

// Keys of the record. Tests compare the whole map, so a kind that should not have been counted
// shows up as an extra entry.
constexpr int kDouble = 1, kThree = 2, kLucky = 3, kClear = 4, kClearFull = 5, kLuckyDouble = 6, kLuckyThree = 7;

// --- The quick settlement's rounds ---------------------------------------------------------------------------

struct RoundCase {
    const char* what;
    TurtleSimBoard board;
    // The colour that earns a bonus, or -1 for none.
    int lucky;
    int score;
    int reward;
    // How often each kind occurred. A lucky line counts as kLuckyThree and not as kThree too, and
    // nine colours count as kClearFull alone although the board ends empty.
    TurtleRecord record;
    std::size_t left;
};

class TurtleRoundTest : public testing::TestWithParam<RoundCase> {};

TEST_P(TurtleRoundTest, ScoresRewardsAndRecordsTheRound) {
    const RoundCase& round = GetParam();
    // The manager outlives the test, so cases without a lucky colour have to set -1 as well, or
    // they would inherit the last one.
    TurtleMatchGameMgr::Instance().RefData().SetCurLuckyColorID(round.lucky);
    TurtleGameOp game(nullptr);
    // The round removes turtles from the board it is given, and the parameter is const, so it
    // works on a copy.
    TurtleSimBoard board = round.board;
    int reward = 0;
    // The score is the number of turtles removed. With a row and a column sharing cell 0, the row
    // takes 0, 1 and 2, the pair takes 3 and 6, and the turtle of the other colour stays: 5
    // points, 1 left.
    EXPECT_EQ(game.SimulateOneRoundMatching(board, reward), round.score);
    EXPECT_EQ(reward, round.reward);
    EXPECT_EQ(game.recordDic, round.record);
    EXPECT_EQ(board.size(), round.left);
}

// Cells are x + 3y: 0 1 2 / 3 4 5 / 6 7 8.
INSTANTIATE_TEST_SUITE_P(
    Matches, TurtleRoundTest,
    testing::Values(
        RoundCase{"five of a colour off any line: two pairs, one left",
                  {{0, 1}, {1, 1}, {5, 1}, {6, 1}, {8, 1}},
                  -1,
                  4,
                  2,
                  {{kDouble, 2}},
                  1},
        RoundCase{"a row and a column sharing a cell: the row, then a pair",
                  {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {6, 1}, {4, 2}},
                  -1,
                  5,
                  6,
                  {{kThree, 1}, {kDouble, 1}},
                  1},
        RoundCase{"a lucky line", {{0, 3}, {4, 3}, {8, 3}, {1, 4}}, 3, 3, 8, {{kLuckyThree, 1}}, 1},
        RoundCase{"a lucky line and a lucky single",
                  {{0, 3}, {1, 3}, {2, 3}, {5, 4}, {7, 3}},
                  3,
                  4,
                  9,
                  {{kLuckyThree, 1}, {kLucky, 1}},
                  1},
        RoundCase{"a lucky pair", {{0, 3}, {5, 3}, {4, 6}}, 3, 2, 3, {{kLuckyDouble, 1}}, 1},
        RoundCase{"nine colours",
                  {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}},
                  -1,
                  9,
                  5,
                  {{kClearFull, 1}},
                  0},
        RoundCase{"a round that empties the board", {{0, 2}, {8, 2}}, -1, 2, 6, {{kDouble, 1}, {kClear, 1}}, 0},
        RoundCase{"no lucky colour pays no bonus", {{3, 3}, {4, 3}, {5, 3}}, -1, 3, 10, {{kThree, 1}, {kClear, 1}}, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(TurtleQuickGame, ScoresEveryTurtleHandedOutPlusEveryReward) {
    TurtleMatchGameMgr::Instance().RefData().SetCurLuckyColorID(4);
    for (const int turtles : {1, 9, 15, 60}) {
        // A new game for each count, since the record belongs to the game object.
        TurtleGameOp game(nullptr);
        int rewards = 0;
        const int score = game.SimulateFullMatchProcess(turtles, rewards);
        // Rewards come back as further turtles and each turtle scores 1, so the sum is checked
        // without fixing how many rewards a game gives.
        EXPECT_EQ(score, turtles + rewards) << turtles;
        EXPECT_GE(rewards, 0);
    }
    TurtleGameOp empty(nullptr);
    int rewards = 0;
    EXPECT_EQ(empty.SimulateFullMatchProcess(0, rewards), 0);
    // With nothing to hand out the board is empty from the start, which is still recorded as one
    // clear while the score stays 0.
    EXPECT_THAT(empty.recordDic, UnorderedElementsAre(Pair(kClear, 1)));
}

// --- Settings --------------------------------------------------------------------------------------------------

TEST(TurtleSettings, ReadTheTableRoundingHalvesToEvenAndMissingEntriesGiveNothing) {
    AddRows(Configs::TurtleTouchBasic(), {{.ID = 6, .BattleIntParam = {2.5f, 3.5f}},
                                          {.ID = 8, .BattleIntParam = {2.5f}},
                                          {.ID = 5, .IntPara = {{ToInt(EItemType::Diamond), 50}}}});
    // Init reads the rows, so they have to be in the tables before it runs.
    TurtleRefData data;
    data.Init();
    EXPECT_EQ(data.PackageExchangeRate(), 2);
    // 2.5 becomes 2 and 3.5 becomes 4. Rounding halves up would give 3 and 4, cutting them off 2
    // and 3, so the two values together tell the rules apart.
    EXPECT_THAT(data.ReviveTurtlePackageList(), testing::ElementsAre(2, 4));
    ASSERT_NE(data.GetReviveConsumePropDataByType(md::ReviveTypeCommon), nullptr);
    // A revive type without an entry gives null, which a caller has to check before reading the
    // cost.
    EXPECT_EQ(data.GetReviveConsumePropDataByType(md::ReviveTypeSenior), nullptr);
    EXPECT_EQ(data.GetReviveConsumePropDataByType(md::ReviveTypeUnknown), nullptr);
    EXPECT_EQ(data.GetLuckySelectList().size(), 10u);
    EXPECT_EQ(TurtleMatchGameMgr::GetTurtleImgUrlById(11), "");
    EXPECT_EQ(TurtleMatchGameMgr::GetTopPackageImgUrlById(3, true),
              "Assets/GameAssets/UI/Texture/Turtle/wugui_kabao3_a03_img.png");
}

// --- Boards ----------------------------------------------------------------------------------------------------

TEST(TurtleBoards, TheOwnRowReadsTheBestOrTheTotalScoreByTheBoardsKindWhateverTheOrderOfTheirIds) {
    // The three boards share one function id, so only their SpecificType can tell which score
    // belongs to them.
    const int turtle = ToInt(EFuncType::TurtleTouch);
    AddRows(Configs::Activity(), {{.ID = 3491, .FunctionId = turtle, .SpecificType = ActivityEnum::TotalScoreRank},
                                  {.ID = 3492, .FunctionId = turtle, .SpecificType = ActivityEnum::SingleScoreRank},
                                  {.ID = 3493, .FunctionId = turtle}});
    RegisterTurtleMatchFeature();
    md::GetTurtleDataRsp reply;
    // Best and total differ, so mixing up the two would show in the checks below.
    reply.set_maxscore(80);
    reply.set_totalscore(300);
    TurtleMatchGameMgr::Instance().RefData().UpdateInfoWithSrvMsg(&reply);
    EXPECT_EQ(ports::ActivityOwnScore(3491), 300);
    EXPECT_EQ(ports::ActivityOwnScore(3492), 80);
    // No value rather than 0, which would read as a real score.
    EXPECT_EQ(ports::ActivityOwnScore(3493), std::nullopt) << "a board of neither kind";
}

}  // namespace
}  // namespace wk
