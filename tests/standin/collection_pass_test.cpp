/*
 * Plays a collection trial over the wire client as a loss, then as a win, then sweeps it, and
 * reads the pass level after each step. All steps share one player, so the levels add up: 0 after
 * the loss, 1 after the win, 2 after the sweep.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/battle/db_battlelevel.pb.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kFreeGear = 51;
constexpr int kTrialTicket = ToInt(EItemType::CollectionTrailTicket);

// Asks the server anew on each call, so the level includes whatever the previous fight or sweep
// changed.
int CollectionPassLevel(WireClient& client) {
    md::GetBattlePassData request;
    request.set_battlepasstype(md::BATTLE_PASS_TYPE_COLLECT_SYSTEM);
    const auto reply = client.Call<md::CMD_GET_BATTLE_PASS_DATA>(request);
    return MapGet(reply.battlepassdatamap(), kFreeGear).currentbattlepasslevel();
}

TEST_F(StandinTest, EachCollectionTrialWonOrSweptRaisesTheCollectionPassAndALossDoesNot) {
    PassLevels(kEveryModeOpen);
    server.EditPlayer([](Player& player) { player.Grant(kTrialTicket, 10); });
    const auto fight = [this](md::BATTLE_OUTCOME outcome) {
        md::ChallengeInstance start;
        start.set_gametype(md::InstanceTypeCollectSystem);
        start.set_level(1);
        Call<md::CMD_CHALLENGE_INSTANCE>(start);
        md::UpdateInstanceResult end;
        end.set_gametype(md::InstanceTypeCollectSystem);
        end.set_level(1);
        end.set_battleoutcome(outcome);
        // Sent for the defeat as well, so the outcome alone tells the two fights apart.
        end.set_battleresult(md::BATTLE_RESULT_THREE_STAR);
        Call<md::CMD_UPDATE_INSTANCE_RESULT>(end);
        ASSERT_EQ(client.status, 0);
    };
    // The loss goes first, while the level is still 0, so any credit for it would show.
    fight(md::BATTLE_OUTCOME_DEFEAT);
    EXPECT_EQ(CollectionPassLevel(client), 0);
    fight(md::BATTLE_OUTCOME_VICTORY);
    EXPECT_EQ(CollectionPassLevel(client), 1);

    md::SweepInstance sweep;
    sweep.set_gametype(md::InstanceTypeCollectSystem);
    sweep.set_level(1);
    Call<md::CMD_SWEEP_INSTANCE>(sweep);
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(CollectionPassLevel(client), 2);
}

}  // namespace
}  // namespace wk::standin
