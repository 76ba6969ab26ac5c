/*
 * Plays turtle match games through the client and checks which results the server accepts. A game
 * is opened with a stake, may be extended by paid revives, and is closed by an accepted result,
 * which is when the stake is taken. A refused result leaves the game open, so several tests report
 * a bad score first and then a good one without starting again. Expected limits are computed from
 * the configuration table rather than written out.
 */
#include <gmock/gmock.h>

#include <climits>

#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/turtle_touch_basic.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/activity/ctl_activity_brick.pb.h"
#include "proto/map.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kFunction = Configs::SYSTEM_FUNCTION_TURTLETOUCH;
constexpr int kOrder = ToInt(EItemType::TurtleMatchOrder), kPoints = ToInt(EItemType::TurtleMatchScore),
              kDiamond = ToInt(EItemType::Diamond);

class TurtleMatchStandinTest : public StandinTest {
protected:
    void SetUp() override {
        server.EditPlayer([](Player& player) {
            player.Grant(kOrder, 40);
            player.Grant(kDiamond, 500);
        });
    }
    // The smallest figures a game is built from: the stake in orders, and the turtles granted for
    // each order. Their product is what a game may hand out before revives.
    static int SmallStake() { return Configs::TurtleTouchBasic().At(1).IntPara[0][1]; }
    static int PackSize() { return static_cast<int>(Configs::TurtleTouchBasic().At(8).BattleIntParam[0]); }

    void Start(int quantity) {
        md::StartTurtle start;
        start.set_functionid(kFunction);
        start.set_quantity(quantity);
        Call<md::CMD_START_TURTLE>(start);
    }
    // Reports the small stake, so it fits games opened with SmallStake(). In marks, key -1 carries
    // the turtles handed out and positive keys count the matches of each kind.
    md::BattleResultTurtle Result(int score, std::initializer_list<std::pair<int, int>> marks) {
        md::BattleResultTurtle result;
        result.set_functionid(kFunction);
        result.set_quantity(SmallStake());
        result.set_score(score);
        for (const auto& [key, value] : marks) {
            auto& entry = *result.add_markmap();
            entry.set_key(key);
            entry.set_value(value);
        }
        return result;
    }
    md::GetTurtleDataRsp Data() {
        md::GetTurtleData request;
        request.set_functionid(kFunction);
        return Call<md::CMD_GET_TURTLE_DATA>(request);
    }
};

TEST_F(TurtleMatchStandinTest, AStakeIsPaidWithItsResultAndScoresAddUp) {
    Start(SmallStake());
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(Count(kOrder), 40) << "nothing is taken before the result";
    const int handedOut = SmallStake() * PackSize();
    // The score is one point for each turtle handed out, plus 6 that the two matches have to
    // account for.
    Call<md::CMD_BATTLE_RESULT_TURTLE>(Result(handedOut + 6, {{-1, handedOut}, {1, 1}, {2, 1}}));
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(Count(kOrder), 40 - SmallStake());
    EXPECT_EQ(Count(kPoints), handedOut + 6);
    const auto data = Data();
    EXPECT_EQ(data.maxscore(), handedOut + 6);
    EXPECT_EQ(data.totalscore(), handedOut + 6);
    EXPECT_EQ(data.score(), handedOut + 6);
    // The game is closed: the same result again has no game to report.
    Call<md::CMD_BATTLE_RESULT_TURTLE>(Result(handedOut, {{-1, handedOut}}));
    EXPECT_NE(client.status, 0);
}

TEST_F(TurtleMatchStandinTest, AStakeNamesThePointsOfEachMatchKindThatAResultMayCount) {
    md::StartTurtle start;
    start.set_functionid(kFunction);
    start.set_quantity(SmallStake());
    const auto started = Call<md::CMD_START_TURTLE>(start);
    // The kind's number doubles as the expected size of the map, so each kind up to it should have
    // an entry. The results below name the same kind by the literal 7.
    ASSERT_EQ(started.markpointmap_size(), md::TurtleMatchType_ThreeWithlucky);
    const int points = MapGet(started.markpointmap(), md::TurtleMatchType_ThreeWithlucky);
    ASSERT_GT(points, 0);
    const int handedOut = SmallStake() * PackSize();
    Call<md::CMD_BATTLE_RESULT_TURTLE>(Result(handedOut + points + 1, {{-1, handedOut}, {7, 1}}));
    EXPECT_NE(client.status, 0);
    Call<md::CMD_BATTLE_RESULT_TURTLE>(Result(handedOut + points, {{-1, handedOut}, {7, 1}}));
    EXPECT_EQ(client.status, 0);
}

TEST_F(TurtleMatchStandinTest, AResultBeyondWhatTheGameCouldEarnIsRefused) {
    const int handedOut = SmallStake() * PackSize();
    // marks only refers to an array that lives as long as cases, so a Case must not be kept beyond
    // it.
    struct Case {
        const char* what;
        int score;
        std::initializer_list<std::pair<int, int>> marks;
    };
    const Case cases[] = {
        {"more than the turtles and rewards", handedOut + 2, {{-1, handedOut}, {1, 1}}},
        {"more turtles handed out than granted", handedOut + 1, {{-1, handedOut + 1}}},
        {"an unknown match kind", handedOut, {{-1, handedOut}, {9, 1}}},
        {"a negative count", handedOut, {{-1, handedOut}, {2, -1}}},
        {"more matches than its turtles could draw", INT_MAX, {{-1, handedOut}, {7, 268'435'456}}},
        {"boards cleared of more turtles than the game had", handedOut + 50, {{-1, handedOut}, {5, 10}}},
    };
    // The count 268'435'456 is 2^28; eight points for each such match would already make 2^31, one
    // more than INT_MAX, so that case also probes overflow. Since no result is accepted, the
    // orders stay at 40.
    for (const Case& bad : cases) {
        Start(SmallStake());
        Call<md::CMD_BATTLE_RESULT_TURTLE>(Result(bad.score, bad.marks));
        EXPECT_NE(client.status, 0) << bad.what;
    }
    EXPECT_EQ(Count(kOrder), 40);
    EXPECT_EQ(Data().totalscore(), 0);
}

TEST_F(TurtleMatchStandinTest, AGameMayReportUpToFourRewardTurtlesForEachTurtleItWasGrantedAndTwoHundredMore) {
    const int handedOut = SmallStake() * PackSize();
    const int most = 4 * handedOut + 200;
    // Lucky pairs earn three turtles for the two they take, lucky turtles one for one.
    const int pairs = most / 3, singles = most % 3;
    // With 15 turtles handed out, most is 260, made of 86 pairs (258) and 2 singles. One more
    // single matches its score but passes the limit, so the first report is refused for the limit
    // alone.
    Start(SmallStake());
    Call<md::CMD_BATTLE_RESULT_TURTLE>(Result(handedOut + most + 1, {{-1, handedOut}, {6, pairs}, {3, singles + 1}}));
    EXPECT_NE(client.status, 0);
    Call<md::CMD_BATTLE_RESULT_TURTLE>(Result(handedOut + most, {{-1, handedOut}, {6, pairs}, {3, singles}}));
    EXPECT_EQ(client.status, 0) << client.refusal;
    EXPECT_EQ(Data().maxscore(), handedOut + most);
}

TEST_F(TurtleMatchStandinTest, ARevivePaysItsCostAndGrantsTurtlesUntilNoneIsLeft) {
    const auto& revive = Configs::TurtleTouchBasic().At(5).IntPara[0];
    const int allowance = static_cast<int>(Configs::TurtleTouchBasic().At(2).BattleIntParam[0]);
    Start(SmallStake());
    const int diamonds = Count(kDiamond);
    md::TurtleBattleRevive request;
    request.set_functionid(kFunction);
    request.set_revivetype(md::ReviveTypeCommon);
    request.set_quantity(revive[1] + 1);
    Call<md::CMD_TURTLE_BATTLE_REVIVE>(request);
    EXPECT_NE(client.status, 0) << "the cost must be the configured one";
    request.set_quantity(revive[1]);
    // An allowance of 3 would answer 2, 1, 0. The wrongly priced attempt above must not use up a
    // revive, or the first answer would already be lower.
    for (int left = allowance - 1; left >= 0; --left)
        EXPECT_EQ(Call<md::CMD_TURTLE_BATTLE_REVIVE>(request).canrevivetimes(), left);
    Call<md::CMD_TURTLE_BATTLE_REVIVE>(request);
    EXPECT_NE(client.status, 0);
    // Unlike the stake, revives are paid at once, before a result is reported.
    EXPECT_EQ(Count(kDiamond), diamonds - allowance * revive[1]);
    // The revives' turtles may now be reported.
    const int granted =
        SmallStake() * PackSize() + allowance * static_cast<int>(Configs::TurtleTouchBasic().At(6).BattleIntParam[0]);
    Call<md::CMD_BATTLE_RESULT_TURTLE>(Result(granted, {{-1, granted}}));
    EXPECT_EQ(client.status, 0);
}

TEST_F(TurtleMatchStandinTest, OnlyConfiguredStakesThatThePlayerCanPayOpenAGame) {
    Start(SmallStake() + 1);
    EXPECT_NE(client.status, 0);
    // With all orders gone, a valid stake fails for want of payment and gives its own error code,
    // while the unlisted stake above was refused with orders in hand.
    server.EditPlayer([](Player& player) { player.Take(kOrder, 40); });
    Start(SmallStake());
    EXPECT_EQ(client.status, Configs::ERROR_CODE_TURTLE_NO_TICKET);
}

}  // namespace
}  // namespace wk::standin
