#include <gmock/gmock.h>

#include "proto/activity/ctl_activity.pb.h"
#include "proto/map.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kFunction = 101501;
constexpr int kGamePart = 5101, kTotalBoard = 5106;
constexpr int kFundGroup = 5110, kFreeTrack = 5110;
constexpr int kConch = 10700008;
constexpr int64_t kRoundSeconds = 14 * 86400;

class SummerStandinTest : public StandinTest {
protected:
    void SpendConches(int count) {
        server.EditPlayer([&](Player& player) {
            player.Grant(kConch, count);
            player.Take(kConch, count);
        });
    }
    int64_t OwnScore() {
        md::GetLeaderBoardData request;
        request.set_lbtype(md::LB_TYPE_RANK_ACTIVITY);
        request.mutable_filterparam()->set_intparam(kTotalBoard);
        request.mutable_paginate()->set_page(1);
        request.mutable_paginate()->set_pagesize(20);
        return Call<md::CMD_GET_LEADER_BOARD_DATA>(request).myleaderboard().data().score();
    }
    /// The free track of the fund, as the game part's link carries it.
    md::ClientActivityBattlePassData FreeTrack() {
        md::GetActivityListAll request;
        request.set_functionid(kFunction);
        const auto reply = Call<md::CMD_GET_ACTIVITY_LIST_ALL>(request);
        const auto& pass = MapGet(reply.subactivitylinkdata(), kGamePart).activitybattlepassdatarsp();
        EXPECT_TRUE(MapGet(pass.battlepassgroupcanshowmap(), kFundGroup));
        return MapGet(pass.battlepassdatamap(), kFreeTrack);
    }
};

TEST_F(SummerStandinTest, ConchesSpentScoreTheRoundAndFillTheFundWhichOutlivesTheRound) {
    SpendConches(12);
    EXPECT_EQ(OwnScore(), 12);
    const auto track = FreeTrack();
    EXPECT_EQ(track.process(), 12);
    EXPECT_EQ(track.currentbattlepasslevel(), 2) << "levels at 5 and 10 points";

    server.GetClock().Advance(kRoundSeconds);
    EXPECT_EQ(OwnScore(), 0) << "a new round starts the board afresh";
    SpendConches(3);
    EXPECT_EQ(OwnScore(), 3);
    EXPECT_EQ(FreeTrack().process(), 15);
}

}  // namespace
}  // namespace wk::standin
