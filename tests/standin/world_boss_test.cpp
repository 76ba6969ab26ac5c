#include <gmock/gmock.h>

#include "config/tables/world_boss.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/instance/ctl_world_boss.pb.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kTicket = 10201032;

class WorldBossRulesTest : public StandinTest {
protected:
    md::GetWorldBossDataRsp Record() { return Call<md::CMD_GET_WORLD_BOSS_DATA>(); }
    /// Gives the status of the start.
    int Fight(int64_t damage) {
        md::StartBattleWorldBoss start;
        start.set_bossid(Configs::WorldBoss().begin()->BossID);
        Call<md::CMD_START_BATTLE_WORLD_BOSS>(start);
        if (client.status != 0) return client.status;
        md::UpdateBattleWorldBossResult result;
        result.set_bossid(start.bossid());
        result.set_damage(damage);
        Call<md::CMD_UPDATE_BATTLE_WORLD_BOSS_RESULT>(result);
        return client.status;
    }
};

TEST_F(WorldBossRulesTest, FightsNeedTheSignUpAndTriesBeyondTheFreeOnesTakeATicket) {
    EXPECT_NE(Fight(1000), 0) << "before the sign-up";
    EXPECT_EQ(Record().rankidx(), 0);
    Call<md::CMD_ENTER_WORLD_BOSS>();
    EXPECT_GE(Record().rankidx(), 1);

    const int free = Configs::WorldBoss().begin()->ChallengeTimes;
    for (int fight = 0; fight < free; ++fight) ASSERT_EQ(Fight(1000), 0);
    EXPECT_EQ(Record().freechallengenum(), 0);
    EXPECT_NE(Fight(1000), 0) << "no ticket";
    server.EditPlayer([](Player& player) { player.Grant(kTicket, 1); });
    EXPECT_EQ(Fight(1000), 0);
    EXPECT_EQ(Count(kTicket), 0);
}

TEST_F(WorldBossRulesTest, ASweepNeedsAFightAndTheDaysBestLeadsTheTierIntoTheNextOneTomorrow) {
    Call<md::CMD_ENTER_WORLD_BOSS>();
    Call<md::CMD_SWEEP_WORLD_BOSS>();
    EXPECT_NE(client.status, 0) << "before the day's first fight";

    const int tier = Record().ranklv();
    ASSERT_EQ(Fight(int64_t{1} << 40), 0);
    const auto sweep = Call<md::CMD_SWEEP_WORLD_BOSS>();
    EXPECT_EQ(sweep.damage(), int64_t{1} << 40);
    const auto today = Record();
    EXPECT_EQ(today.mydailytotaldamage(), int64_t{2} << 40);
    EXPECT_EQ(today.rankidx(), 1);
    EXPECT_EQ(today.preranklv(), tier + 1) << "the first places rise";

    server.GetClock().Advance(kSecondsPerDay);
    const auto tomorrow = Record();
    EXPECT_EQ(tomorrow.ranklv(), tier + 1);
    EXPECT_EQ(tomorrow.mydailytotaldamage(), 0);
}

}  // namespace
}  // namespace wk::standin
