#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/tables/world_boss.h"
#include "config/tables/world_boss_reward_config.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/instance/ctl_world_boss.pb.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kTicket = ToInt(EItemType::WorldBossTicket);

class WorldBossRulesTest : public StandinTest {
protected:
    void SetUp() override { PassLevels(kEveryModeOpen); }

    md::GetWorldBossDataRsp Record() { return Call<md::CMD_GET_WORLD_BOSS_DATA>(); }
    /// Gives the status of the start.
    int Fight(int64_t damage) {
        md::StartBattleWorldBoss start;
        start.set_bossid(Configs::WorldBoss().begin()->BossID);
        Call<md::CMD_START_BATTLE_WORLD_BOSS>(start);
        // A refused start ends the fight here, so the caller gets its error code and no damage is
        // reported. After an accepted start the status returned below is that of the report, so 0
        // means that both went through.
        if (client.status != 0) return client.status;
        md::UpdateBattleWorldBossResult result;
        result.set_bossid(start.bossid());
        result.set_damage(damage);
        Call<md::CMD_UPDATE_BATTLE_WORLD_BOSS_RESULT>(result);
        return client.status;
    }
    /// Noon, inside the boss's hours, of a day around the Monday that starts the season after next.
    void GoToNoonOf(int daysFromMonday) {
        // The Monday is chosen on the first call and kept, so later offsets count from the same
        // day though the clock has moved. The extra week keeps negative offsets ahead of the
        // starting time: on a Sunday, day 99, the next Monday is day 100, and an offset of -2 from
        // it would go back to day 98, whereas from 107 it gives 105.
        if (monday_ == 0) monday_ = Clock::DayOf(server.GetClock().NextMonday()) + 7;
        server.GetClock().Set(Clock::StartOfDay(monday_ + daysFromMonday) + 12 * 3600);
    }
    int64_t monday_ = 0;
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

TEST_F(WorldBossRulesTest, AFightOutsideTheDailyHoursIsRefusedAsTheBossClosedWithoutTakingATry) {
    GoToNoonOf(1);
    Call<md::CMD_ENTER_WORLD_BOSS>();
    const auto& hours = Configs::WorldBoss().begin()->DailyOpenTime;
    ASSERT_EQ(hours.size(), 2u);
    const int64_t midnight = Clock::StartOfDay(server.GetClock().Today());
    // The hours are a half-open range. With {9, 21} the instants tried would be 08:59:59 and
    // 21:00:00, both refused, and then 09:00:00, which is let in.
    server.GetClock().Set(midnight + hours[0] * 3600 - 1);
    EXPECT_EQ(Fight(1000), Configs::ERROR_CODE_WORLDBOSS_OFF);
    EXPECT_EQ(client.refusal, "BOSS尚未开放，请在开放时间内挑战");
    server.GetClock().Set(midnight + hours[1] * 3600);
    EXPECT_EQ(Fight(1000), Configs::ERROR_CODE_WORLDBOSS_OFF) << "the closing hour is out";
    // The count is still full after two refusals.
    EXPECT_EQ(Record().freechallengenum(), Configs::WorldBoss().begin()->ChallengeTimes);
    server.GetClock().Set(midnight + hours[0] * 3600);
    EXPECT_EQ(Fight(1000), 0);
}

TEST_F(WorldBossRulesTest, ASweepNeedsAFightAndTheDaysBestLeadsTheTierIntoTheNextOneTomorrow) {
    Call<md::CMD_ENTER_WORLD_BOSS>();
    Call<md::CMD_SWEEP_WORLD_BOSS>();
    EXPECT_NE(client.status, 0) << "before the day's first fight";

    const int tier = Record().ranklv();
    ASSERT_EQ(Fight(int64_t{1} << 40), 0);
    const auto sweep = Call<md::CMD_SWEEP_WORLD_BOSS>();
    // The sweep repeats the day's best damage and adds it to the total, so one fight and one sweep
    // of 2^40 make 2 * 2^40.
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

TEST_F(WorldBossRulesTest, TheDaysPlaceIsPaidByMailNextDayAndTheSeasonsOnceItEnds) {
    GoToNoonOf(-2);
    Call<md::CMD_ENTER_WORLD_BOSS>();
    const int tier = Record().ranklv();
    ASSERT_EQ(Fight(int64_t{1} << 40), 0);
    ASSERT_EQ(Record().rankidx(), 1);
    // Finds the row of this tier whose places start at 1, whether it covers that place alone or a
    // range.
    const auto* band = Configs::WorldBossRewardConfig().FindIf(
        [tier](const auto& row) { return row.RankID == tier && row.Order.size() > 0 && row.Order[0] == 1; });
    ASSERT_NE(band, nullptr);

    GoToNoonOf(-1);
    EXPECT_THAT(MailedItems("世界首领每日奖励"), testing::UnorderedElementsAreArray(Pairs(band->DailyReward)));
    EXPECT_THAT(MailedItems("世界首领赛季奖励"), testing::IsEmpty()) << "the season runs on";

    // The first place raised the tier overnight, so the season's reward is looked up by the tier
    // held on its last day, not by the one read on Saturday.
    const int risen = Record().ranklv();
    ASSERT_EQ(Fight(int64_t{1} << 40), 0);
    const int place = Record().rankidx();
    GoToNoonOf(0);
    Record();
    const auto* seasonBand = Configs::WorldBossRewardConfig().FindIf([&](const auto& row) {
        // One number in Order is a single place and two are a range with both ends included: {4,
        // 10} covers place 4 as well as place 10.
        return row.RankID == risen && row.Order.size() > 0 &&
               (row.Order.size() == 1 ? row.Order[0] == place : place >= row.Order[0] && place <= row.Order[1]);
    });
    ASSERT_NE(seasonBand, nullptr);
    EXPECT_THAT(MailedItems("世界首领赛季奖励"), testing::UnorderedElementsAreArray(Pairs(seasonBand->SeasonReward)));
}

}  // namespace
}  // namespace wk::standin
