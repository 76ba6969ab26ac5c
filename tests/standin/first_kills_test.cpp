/*
 * Reports monster kills during campaign and bag battles and checks which ones the handbook then
 * counts. A report is only held while its battle runs; ending the battle, even by a loss, settles
 * it, and starting another drops it. Tests therefore start a battle, report, end it and only then
 * read the handbook or take the reward.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/monster.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/system/ctl_system.pb.h"
#include "standin/features/campaign.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
/// The first campaign level's waves bring these two and its boss 2001; the bag's first level has no 2001.
constexpr int kMossling = 1001;
constexpr int kBossOfLevelOne = 2001;
/// Monster 1003 of the bag's first level splits into 1004 when it dies.
constexpr int kSplitOff = 1004;
// A monster that exists but is not in the level, so its report is accepted without counting,
// whereas the unknown id 99'999 is refused.
constexpr int kAbsentEverywhere = 3008;

class FirstKillTest : public StandinTest {
protected:
    void StartLevel(int level) {
        md::StartBattleLevel request;
        request.set_level(level);
        request.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
        request.add_players(client.login.uid());
        request.set_teamleader(client.login.uid());
        Call<md::CMD_START_BATTLE_LEVEL>(request);
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_EQ(client.status, 0);
    }
    // Ends the running battle as a failure, which is what settles the kills reported in it.
    void LoseLevel(int level) {
        md::UpdateBattleLevelResult request;
        request.set_level(level);
        request.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
        request.set_result(md::BATTLE_RESULT_FAIL);
        Call<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(request);
        ASSERT_EQ(client.status, 0);
    }
    /// The status.
    int Report(int monster) {
        // Status 0 means only that the report was heard; whether it counts shows in Killed() after
        // the battle.
        md::ReportMonsterFirstKill request;
        request.add_monsterid(monster);
        Call<md::CMD_REPORT_MONSTER_FIRST_KILL>(request);
        return client.status;
    }
    /// The monsters that the handbook counts as killed.
    std::vector<int> Killed() {
        std::vector<int> killed;
        const auto data = Call<md::CMD_GET_MONSTER_REWARD_DATA>();
        for (const auto& entry : data.monsterrewarddatamap()) {
            // Entries may be present without being killed, so the flag decides, not the key.
            if (entry.value().isfirstkill()) killed.push_back(entry.key());
        }
        return killed;
    }
    static int RewardOf(int monster) {
        int diamonds = 0;
        // Each reward is an item id followed by an amount. Only diamonds are added up, and reading
        // the table keeps the expected sum in step with the config.
        for (const auto& reward : Configs::Monster().At(monster).UnlockReward) {
            if (reward[0] == kDiamond) diamonds += reward[1];
        }
        return diamonds;
    }
};

TEST_F(FirstKillTest, AKillCountsForAMonsterOfABattlePlayedOnceTheBattleHasEnded) {
    // Reports that fit no battle are heard and count for nothing.
    EXPECT_EQ(Report(kMossling), 0) << "no battle is under way";
    StartLevel(1);
    EXPECT_EQ(Report(kAbsentEverywhere), 0) << "a monster that the level never brings";
    EXPECT_NE(Report(99'999), 0) << "no monster";
    EXPECT_EQ(Report(kBossOfLevelOne), 0);
    EXPECT_THAT(Killed(), testing::IsEmpty()) << "not before the battle ends";
    // Nothing is settled yet, so there is no reward to take and the call is refused.
    Call<md::CMD_TAKE_MONSTER_REWARD>();
    EXPECT_NE(client.status, 0);

    // Taken before the loss, so the later comparison covers both ending the battle and taking the
    // reward.
    const int diamonds = Count(kDiamond);
    LoseLevel(1);
    EXPECT_THAT(Killed(), testing::ElementsAre(kBossOfLevelOne)) << "a lost battle's kills count too";
    Call<md::CMD_TAKE_MONSTER_REWARD>();
    EXPECT_EQ(Count(kDiamond), diamonds + RewardOf(kBossOfLevelOne));

    // A battle given up for another counts for nothing.
    StartLevel(1);
    EXPECT_EQ(Report(kMossling), 0);
    // Starting again without a result abandons the battle in which 1001 was reported; the loss
    // that follows ends a battle without reports.
    StartLevel(1);
    LoseLevel(1);
    EXPECT_THAT(Killed(), testing::ElementsAre(kBossOfLevelOne));
}

TEST_F(FirstKillTest, ABattleShowsTheMonstersThatItsMonstersBringForth) {
    server.EditPlayer([](Player& player) {
        for (int level = 1; level <= 5; ++level) RecordLevel(player, level, {3});
    });
    md::ChallengeInstance start;
    start.set_id(Configs::SYSTEM_FUNCTION_BACKPACKSYNTHESIS);
    start.set_gametype(md::InstanceTypeBackpack);
    start.set_level(1);
    Call<md::CMD_CHALLENGE_INSTANCE>(start);
    ASSERT_EQ(client.status, 0);
    // Both reports are accepted alike; only the settling at the end separates 1004, which a split
    // brings forth, from 2001.
    for (const int monster : {kSplitOff, kBossOfLevelOne}) ASSERT_EQ(Report(monster), 0);
    md::UpdateInstanceResult end;
    end.set_id(Configs::SYSTEM_FUNCTION_BACKPACKSYNTHESIS);
    end.set_gametype(md::InstanceTypeBackpack);
    end.set_level(1);
    end.set_battleoutcome(md::BATTLE_OUTCOME_DEFEAT);
    Call<md::CMD_UPDATE_INSTANCE_RESULT>(end);
    ASSERT_EQ(client.status, 0);
    EXPECT_THAT(Killed(), testing::ElementsAre(kSplitOff)) << "the bag's first level brings no 2001";
}

}  // namespace
}  // namespace wk::standin
