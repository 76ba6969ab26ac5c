/*
 * Takes one competition season from its first fetch to its payout. Data requested from the server
 * arrives later, so each request is followed by a wait on what it should change. A battle played
 * between two fetches lifts the score above 0, the board shows that score, and a jump of the
 * server's clock ends the round.
 */
#include <gmock/gmock.h>

#include "modes/competition/short_point_competition_manager.h"
#include "standin/clock.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/lobby_bot.h"

namespace wk {
namespace {

ShortPointCompetitionManager& Competitions() { return ShortPointCompetitionManager::Instance(); }

// A season that is not listed gives -1, which is distinct from a listed one at 0 points and also
// keeps the wait for more than 0 going.
int64_t PointsOf(int season) {
    for (const ShortPointCompetitionData* competition : Competitions().GetNowShortPointList()) {
        if (competition->GroupId() == season) return competition->Score();
    }
    return -1;
}

using CompetitionJourney = LobbyTest;

TEST_F(CompetitionJourney, ALevelEarnsPointsThatTheBoardShowsAndTheEndPaysThePlace) {
    Competitions().SendToGetCompetitionData();
    driver.WaitUntil("competitions", [] { return Competitions().HasShortPointCompete(); });
    EXPECT_EQ(PointsOf(1), 0);

    drive::GoToNextBattle(driver);
    drive::PlayBattle(driver);
    Competitions().SendToGetCompetitionData();
    driver.WaitUntil("points", [] { return PointsOf(1) > 0; });

    Competitions().SetNowSelectCompeteId(1);
    driver.Open(WindowModel::ShortPointMainView);
    driver.WaitFor(WindowModel::ShortPointInstructionView);
    driver.Tap("ShortPointInstructionView/Win/btnClose");
    driver.WaitForText(std::to_string(PointsOf(1)));

    // Three days on, the round is over and its place pays once.
    driver.CloseLobbyPopUps();
    Server().GetClock().Advance(3 * standin::kSecondsPerDay);
    Competitions().SendToGetCompetitionData();
    driver.WaitFor(WindowModel::ShortPointFinishView);
    driver.Tap("ShortPointFinishView/Win/btnAgree");
    driver.WaitFor(WindowModel::CommonRewardView);
    // Counted where the server handles it, so a repeated claim would make this 2.
    EXPECT_EQ(Server().TimesHandled(md::CMD_TAKE_COMPETITION_REWARD), 1);
}

}  // namespace
}  // namespace wk
