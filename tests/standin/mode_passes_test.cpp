/*
 * Sets progress on three mode passes and checks when it expires, reading everything back through
 * the server's wire calls. The backpack pass must end with the player's current run, while the
 * arena and world boss passes must end at the next Monday. Each test moves the clock exactly onto
 * that end, so the boundary second must already count as the new period.
 */
#include <gmock/gmock.h>

#include "config/enums/system_function.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "standin/features/battle_passes.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kBackpackFunction = Configs::SYSTEM_FUNCTION_BACKPACKSYNTHESIS;

/// The passes of the modes, each by the free track that carries its progress.
struct ModePass {
    int type;
    int freeGear;
};
constexpr ModePass kBackpack{md::BATTLE_PASS_TYPE_BACKPACK, 131};
constexpr ModePass kArena{md::BATTLE_PASS_TYPE_ARENA, 111};
constexpr ModePass kWorldBoss{md::BATTLE_PASS_TYPE_WORLD_BOSS, 121};

class ModePassTest : public StandinTest {
protected:
    // Asks the server afresh on every call, so the answer follows the clock instead of repeating
    // an earlier reply.
    md::ClientBattlePassData FreeTrack(ModePass pass) {
        md::GetBattlePassData request;
        request.set_battlepasstype(pass.type);
        return MapGet(Call<md::CMD_GET_BATTLE_PASS_DATA>(request).battlepassdatamap(), pass.freeGear);
    }

    void Raise(ModePass pass) {
        server.EditPlayer([pass](Player& player) { AddPassProgress(player, pass.type, 2); });
    }

    int64_t RunEnd() {
        md::GetInstanceData request;
        request.set_id(kBackpackFunction);
        request.set_gametype(md::InstanceTypeBackpack);
        md::GameDataBackpack record;
        // The run's record travels as serialized bytes inside the reply, so it needs a parse of
        // its own.
        record.ParseFromString(Call<md::CMD_GET_INSTANCE_DATA>(request).gamedata());
        return record.endtime();
    }
};

TEST_F(ModePassTest, TheBackpackPassCountsDownToTheRunsEndAndStartsAgainWithTheNextRun) {
    Raise(kBackpack);
    const int64_t end = RunEnd();
    // An end already past would make the later Advance step backwards, so the test stops here.
    ASSERT_GT(end, server.GetClock().Now());
    EXPECT_EQ(FreeTrack(kBackpack).refreshtime(), end);
    EXPECT_EQ(FreeTrack(kBackpack).endtime(), end);
    EXPECT_EQ(FreeTrack(kBackpack).process(), 2);

    server.GetClock().Advance(end - server.GetClock().Now());
    const auto next = FreeTrack(kBackpack);
    EXPECT_EQ(next.process(), 0) << "a new run starts the pass again";
    EXPECT_EQ(next.refreshtime(), RunEnd());
    EXPECT_GT(next.refreshtime(), end);
}

TEST_F(ModePassTest, TheArenaAndBossPassesStartAgainWithTheWeeklySeason) {
    for (const ModePass pass : {kArena, kWorldBoss}) {
        Raise(pass);
        EXPECT_EQ(FreeTrack(pass).process(), 2) << pass.type;
        EXPECT_EQ(FreeTrack(pass).refreshtime(), server.GetClock().NextMonday()) << pass.type;
        EXPECT_EQ(FreeTrack(pass).endtime(), server.GetClock().NextMonday()) << pass.type;
    }
    // Both passes end at the same moment, so one step of the clock expires the two together.
    server.GetClock().Advance(server.GetClock().NextMonday() - server.GetClock().Now());
    for (const ModePass pass : {kArena, kWorldBoss}) EXPECT_EQ(FreeTrack(pass).process(), 0) << pass.type;
}

}  // namespace
}  // namespace wk::standin
