/*
 * Checks that the backpack battle pass lives as long as a run of the backpack mode. The end of the
 * run is read from the mode's instance data and compared with the refresh time of the pass, before
 * and after the clock reaches it.
 */
#include <gmock/gmock.h>

#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "standin/features/battle_passes.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

// Key of the checked track in the reply's map of passes.
constexpr int kFreeGear = 131;
constexpr int kBackpackFunction = 101223;

class BackpackPassTest : public StandinTest {
protected:
    md::ClientBattlePassData FreeTrack() {
        md::GetBattlePassData request;
        request.set_battlepasstype(md::BATTLE_PASS_TYPE_BACKPACK);
        return MapGet(Call<md::CMD_GET_BATTLE_PASS_DATA>(request).battlepassdatamap(), kFreeGear);
    }

    int64_t RunEnd() {
        md::GetInstanceData request;
        request.set_id(kBackpackFunction);
        request.set_gametype(md::InstanceTypeBackpack);
        md::GameDataBackpack record;
        // The mode's record travels as serialized bytes inside the general instance reply.
        record.ParseFromString(Call<md::CMD_GET_INSTANCE_DATA>(request).gamedata());
        return record.endtime();
    }
};

TEST_F(BackpackPassTest, TheBackpackPassCountsDownToTheRunsEndAndStartsAgainWithTheNextRun) {
    // Progress above zero is needed for the reset to be visible later.
    server.EditPlayer([](Player& player) { AddPassProgress(player, md::BATTLE_PASS_TYPE_BACKPACK, 2); });
    const int64_t end = RunEnd();
    ASSERT_GT(end, server.GetClock().Now());
    EXPECT_EQ(FreeTrack().refreshtime(), end);
    EXPECT_EQ(FreeTrack().process(), 2);

    // Lands exactly on the end time, so that second already belongs to the next run.
    server.GetClock().Advance(end - server.GetClock().Now());
    const auto next = FreeTrack();
    EXPECT_EQ(next.process(), 0) << "a new run starts the pass again";
    EXPECT_EQ(next.refreshtime(), RunEnd());
    EXPECT_GT(next.refreshtime(), end);
}

}  // namespace
}  // namespace wk::standin
