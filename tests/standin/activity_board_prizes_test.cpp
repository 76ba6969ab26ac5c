/*
 * Checks when a leaderboard round ends and which prizes it then mails. A test earns score through
 * grants, draws or dice rolls, reads its place with the leaderboard command, moves the server's
 * clock and compares the prize mail with the configured reward of the band that holds the place.
 * The place has to be read before the clock moves, because the expected band is that of the round
 * being closed.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/tables/activity_rank.h"
#include "config/tables/explore_reward.h"
#include "proto/activity/ctl_lucky.pb.h"
#include "proto/activity/ctl_monopoly.pb.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "standin/features/leaderboards.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

// The prize mail is picked out of an inbox by this title, for the day board, the period boards and
// the maze alike.
constexpr const char* kTitle = "活动排行奖励";
/// The board game's total board; its rounds last 14 days from the day the role was made.
constexpr int kBoardGameTotal = 4407;
// The maze test uses this length too.
constexpr int kRoundDays = 14;
constexpr int kScore = ToInt(EItemType::MonopolyScore);
// In order: the id of the draw, the item granted to pay for it, the board that is paid each day
// and the board that runs on.
constexpr int kFireworks = 1037, kTube = 10600008, kFireworksToday = 3705, kFireworksTotal = 3706;
constexpr int kMazeMap = 4301, kMazeBoard = 4302, kMazeDice = 10600021;
constexpr int kEggs = 1033, kEggsBoard = 3302, kEggsRoundDays = 7;

class ActivityBoardPrizesTest : public StandinTest {
protected:
    /// The rewards of the board's band that holds the place.
    template <class Table = decltype(Configs::ActivityRank())>
    static std::vector<std::pair<int, int>> BandOf(int rankId, int place, Table& table = Configs::ActivityRank()) {
        // The first row that names the board and covers the place decides. A place outside the
        // bands gives an empty list, which is also what an inbox without prize mail gives.
        const auto* band =
            table.FindIf([&](const auto& row) { return row.ActId == rankId && leaderboards::BandHolds(row, place); });
        return band ? Pairs(band->Reward) : std::vector<std::pair<int, int>>{};
    }

    /// The asker's place on an activity board as it stands now; 0 off it.
    static int PlaceOn(WireClient& asker, int rankId) {
        md::GetLeaderBoardData request;
        request.set_lbtype(md::LB_TYPE_RANK_ACTIVITY);
        request.mutable_filterparam()->set_intparam(rankId);
        request.mutable_paginate()->set_page(1);
        // One row is enough, since the asker's own entry comes in a field of its own beside the
        // listed page.
        request.mutable_paginate()->set_pagesize(1);
        return asker.Call<md::CMD_GET_LEADER_BOARD_DATA>(request).myleaderboard().index();
    }

    // Works on the world by uid, so it can raise a player other than the fixture's own client.
    void GiveTo(const std::string& uid, int itemId, int count) {
        server.Edit([&](World& world) { Found(world.FindPlayer(uid)).Grant(itemId, count); });
    }

    // A failed assertion in here ends only this helper. The calling test goes on with the failure
    // recorded.
    void Draw(int id, int count, int position = 0) {
        md::TryLucky request;
        request.set_id(id);
        request.set_count(count);
        request.set_selectpos(position);
        Call<md::CMD_TRY_LUCKY>(request);
        ASSERT_EQ(client.status, 0);
    }
};

TEST_F(ActivityBoardPrizesTest, AnEndedRoundPaysEachRankedPlayerTheBandOfTheirFinalPlaceOnce) {
    WireClient rival(server, "rival");
    GiveTo(client.login.uid(), kScore, 1'000'000);
    GiveTo(rival.login.uid(), kScore, 500'000);
    ASSERT_EQ(PlaceOn(client, kBoardGameTotal), 1);
    ASSERT_EQ(PlaceOn(rival, kBoardGameTotal), 2);

    // Thirteen of the fourteen days pass, so a round closed one day early would show here.
    server.GetClock().Advance((kRoundDays - 1) * kSecondsPerDay);
    EXPECT_THAT(MailedItems(kTitle), testing::IsEmpty()) << "the round runs on";

    server.GetClock().Advance(kSecondsPerDay);
    EXPECT_THAT(MailedItems(kTitle), testing::UnorderedElementsAreArray(BandOf(kBoardGameTotal, 1)));
    // The rival comes back later and is paid for the place it held, after the player who stood above it.
    WireClient back(server, "rival");
    // Second place is expected although the rival was not connected when the round closed.
    EXPECT_THAT(MailedItems(back, kTitle), testing::UnorderedElementsAreArray(BandOf(kBoardGameTotal, 2)));

    // Neither another login nor a restart pays the round again.
    server.Stop();
    server.Start();
    // This name logs in as the fixture's own player again, hence the band of place 1. A second
    // payment would add to the mailed items and break the match.
    WireClient again(server, "device");
    EXPECT_THAT(MailedItems(again, kTitle), testing::UnorderedElementsAreArray(BandOf(kBoardGameTotal, 1)));
}

TEST_F(ActivityBoardPrizesTest, APlaceBeyondTheLastBandAndANeverRankedPlayerGetNothing) {
    Give(ToInt(EItemType::Hammer), 1);
    Draw(kEggs, 1, 1);
    const int place = PlaceOn(client, kEggsBoard);
    // The player must be on the board but below its bands. A place of 0 would turn this into the
    // case of the idle player.
    ASSERT_GT(place, 0);
    ASSERT_THAT(BandOf(kEggsBoard, place), testing::IsEmpty()) << "one egg stands below the seeded players' bands";
    // Logging in before the round closes makes this a known player without a score.
    WireClient idle(server, "idle");

    server.GetClock().Advance(kEggsRoundDays * kSecondsPerDay);
    EXPECT_THAT(MailedItems(kTitle), testing::IsEmpty());
    // A new login after the close gives a payment made at login the chance to show.
    WireClient idleBack(server, "idle");
    EXPECT_THAT(MailedItems(idleBack, kTitle), testing::IsEmpty());
}

TEST_F(ActivityBoardPrizesTest, ADayBoardPaysAtMidnightWhileThePeriodBoardRunsOn) {
    // A hundred draws score above any seeded player's day.
    Give(kTube, 100);
    for (int i = 0; i < 10; ++i) Draw(kFireworks, 10);
    ASSERT_EQ(PlaceOn(client, kFireworksToday), 1);
    ASSERT_GT(PlaceOn(client, kFireworksTotal), 0);

    // A single day crosses one midnight whatever the starting hour. The match is exact, so items
    // from the period board would fail it.
    server.GetClock().Advance(kSecondsPerDay);
    EXPECT_THAT(MailedItems(kTitle), testing::UnorderedElementsAreArray(BandOf(kFireworksToday, 1)));
}

TEST_F(ActivityBoardPrizesTest, TheMazeBoardPaysTheBandsOfItsExplorationTable) {
    Give(kMazeDice, 100);
    md::RollMonopolyDice roll;
    roll.set_mapid(kMazeMap);
    roll.set_count(10);
    for (int i = 0; i < 10; ++i) Call<md::CMD_ROLL_MONOPOLY_DICE>(roll);
    // The place is read and not fixed in advance. The test needs only that some band covers it.
    const int place = PlaceOn(client, kMazeBoard);
    ASSERT_GT(place, 0);

    server.GetClock().Advance(kRoundDays * kSecondsPerDay);
    const auto band = BandOf(kMazeBoard, place, Configs::ExploreReward());
    // Without this check, an empty band and an empty inbox would agree and prove nothing.
    ASSERT_THAT(band, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(MailedItems(kTitle), testing::UnorderedElementsAreArray(band));
}

}  // namespace
}  // namespace wk::standin
