/*
 * Plays the summer activity against a test server and checks two things: spent conches advance the
 * fund's free track, and the exchange sells or refuses goods as configured. Progress is read by
 * listing the activities and following the game part to its fund group and track.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/map.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kFunction = Configs::SYSTEM_FUNCTION_SUMMERTURNTABLE;
constexpr int kGamePart = 5101;
constexpr int kFundGroup = 5110, kFreeTrack = 5110;
constexpr int kConch = ToInt(EItemType::SummerShiningConch);
constexpr int64_t kRoundSeconds = 14 * 86400;

class SummerStandinTest : public StandinTest {
protected:
    // Grants first so that the take has enough to draw on and the balance ends where it started.
    void SpendConches(int count) {
        server.EditPlayer([&](Player& player) {
            player.Grant(kConch, count);
            player.Take(kConch, count);
        });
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

TEST_F(SummerStandinTest, ConchesSpentFillTheFundWhichOutlivesTheRound) {
    SpendConches(12);
    const auto track = FreeTrack();
    EXPECT_EQ(track.process(), 12);
    EXPECT_EQ(track.currentbattlepasslevel(), 2) << "levels at 5 and 10";

    // Moves fourteen days on before 3 more are spent; 12 + 3 = 15 shows that the earlier progress
    // was kept, where a reset would give 3.
    server.GetClock().Advance(kRoundSeconds);
    SpendConches(3);
    EXPECT_EQ(FreeTrack().process(), 15);
}

TEST_F(SummerStandinTest, TheExchangeSellsTheGoodsItsWindowShowsOpenAndNoneThatItLocks) {
    constexpr int kOpenAtTheMost = 5101004, kLocked = 5101013;
    Give(ToInt(EItemType::SummerShiningPearl), 1000);
    EXPECT_EQ(Shop(kOpenAtTheMost, 1), 0);
    EXPECT_NE(Shop(kLocked, 1), 0);
}

}  // namespace
}  // namespace wk::standin
