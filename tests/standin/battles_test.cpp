/*
 * Plays campaign levels, challenge floors, ranked raids, trials and ruins through the client
 * commands and checks what each start costs and each result pays. A battle must be started before
 * its result is accepted. The claimed stage, floor or stars are weighed against the reported kills
 * and the monsters that the level can bring. The fixture wraps the campaign and challenge
 * commands, while the other modes build their requests in the tests.
 */
#include "standin/features/battles.h"

#include "config/enums/month_card.h"
#include "config/tables/challenge_mode.h"
#include "config/tables/episode_config.h"
#include "config/tables/global_base_config.h"
#include "config/tables/ruins_dungeon_config.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/city/ctl_match.pb.h"
#include "proto/map.h"
#include "proto/social/ctl_custom_team.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "standin/features/battle_monsters.h"
#include "standin/features/campaign.h"
#include "standin/features/instance_battles.h"
#include "standin/features/teams.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

/// The first level brings 218 of them, and its hero rises a stage at 9, 35, 69, 125, 174, 233 and 300 kills.
constexpr int kCommonOfLevelOne = 1001;
/// The challenge's first floors draw a wave set of 37 or of 24 monsters.
constexpr int kFewestOfAChallengeFloor = 24;
constexpr int kDiamondItem = ToInt(EItemType::Diamond);

class BattlesTest : public StandinTest {
protected:
    // The first player is named as leader, so the list must not be empty.
    static md::StartBattleLevel StartOf(int level, const std::vector<std::string>& players, bool elite = false) {
        md::StartBattleLevel request;
        request.set_level(level);
        request.set_battleleveltype(elite ? md::BATTLE_LEVEL_TYPE_HARD : md::BATTLE_LEVEL_TYPE_SIMPLE);
        request.mutable_players()->Add(players.begin(), players.end());
        request.set_teamleader(players.front());
        return request;
    }
    /// These give the status.
    int Start(int level, bool elite = false) {
        Call<md::CMD_START_BATTLE_LEVEL>(StartOf(level, {client.login.uid()}, elite));
        return client.status;
    }
    /// A win keeps the wall of its stars. The kills are of the first level's common monsters.
    int End(int level, int stars, int kills = 0) {
        // Indexed by the star count, so only 0 to 3 may be passed: two stars report a wall of 0.7,
        // and 0 stands for a loss with the wall gone.
        constexpr float kWallOfStars[] = {0, 0.3f, 0.7f, 1};
        md::UpdateBattleLevelResult request;
        request.set_level(level);
        request.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
        request.set_result(static_cast<md::BATTLE_RESULT>(stars));
        request.set_blood(kWallOfStars[stars]);
        // Without kills the map stays empty, so no entry with a count of zero is sent.
        if (kills > 0) MapPut(request.mutable_killmonstermap(), kCommonOfLevelOne, kills);
        Call<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(request);
        return client.status;
    }
    void ReportStage(int level, int stage) {
        md::UpdateBattleMiniLevel request;
        request.set_level(level);
        request.set_minilevel(stage);
        Call<md::CMD_UPDATE_BATTLE_MINI_LEVEL>(request);
    }
    // The star count is cast unchecked, which lets a test ask for a chest that does not exist.
    int TakeChest(int level, int stars) {
        md::TakeBattleLevelCompleteReward request;
        request.set_level(level);
        request.set_result(static_cast<md::BATTLE_RESULT>(stars));
        Call<md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD>(request);
        return client.status;
    }
    int ReportFloor(int floor) {
        md::UpdateChallengeBattleMiniLevel request;
        request.set_level(floor);
        Call<md::CMD_UPDATE_CHALLENGE_BATTLE_MINI_LEVEL>(request);
        return client.status;
    }
    // Writes three-star results for levels 1 to the given one into the player's data. No battle is
    // started, so no energy is spent and no kills are needed.
    void Pass(int levels) {
        server.EditPlayer([levels](Player& player) {
            for (int level = 1; level <= levels; ++level) RecordLevel(player, level, {3});
        });
    }

    // Each row is an item id followed by an amount. The first coin row decides, and rows without
    // coins give 0.
    static int CoinsOf(const ItemRows& rows) {
        const auto found = std::ranges::find(rows, ToInt(EItemType::Coin), [](const auto& row) { return row[0]; });
        return found == rows.end() ? 0 : (*found)[1];
    }
    const Configs::EpisodeConfigItem& first = Configs::EpisodeConfig().At(1);
};

TEST_F(BattlesTest, AWinPaysOnceUnlocksTheNextLevelAndOutlivesARestart) {
    const int coins = Count(ToInt(EItemType::Coin));
    const int energy = Count(ToInt(EItemType::Power));
    EXPECT_NE(End(1, 3), 0) << "no battle was started";
    // Level 2 and the elite form of level 1 both wait for a win on level 1, so both starts fail
    // with the same code.
    EXPECT_EQ(Start(2), Configs::ERROR_CODE_BATTLE_LEVEL_START_MUST_FINISH_PRELEVEL);
    EXPECT_EQ(Start(1, true), Configs::ERROR_CODE_BATTLE_LEVEL_START_MUST_FINISH_PRELEVEL);
    ASSERT_EQ(Start(1), 0);
    EXPECT_EQ(Count(ToInt(EItemType::Power)), energy - first.Consumption[1]);
    // The refusal must leave the battle on level 1 running, because its own result is accepted
    // next.
    EXPECT_NE(End(2, 3), 0) << "another level's result";
    EXPECT_EQ(End(1, 2), 0);
    EXPECT_NE(End(1, 3), 0) << "the same result again";
    // Exactly one reward has arrived, so neither the refused results nor the starts paid coins.
    EXPECT_EQ(Count(ToInt(EItemType::Coin)), coins + CoinsOf(first.RewardInfo));
    EXPECT_GT(Call<md::CMD_GET_ROLE>().roleinfo().exp(), 0);

    server.Stop();
    server.Start();
    WireClient again(server, "device");
    const auto levels = again.Call<md::CMD_GET_USER_BATTLE_LEVEL_DATA>().data();
    EXPECT_EQ(levels.currentbattlelevel(), 1);
    // The stored result is the accepted two stars, not the three claimed by the refused repeat.
    EXPECT_EQ(MapAt(levels.battleleveldatamap(), 1).bestbattleresult(), md::BATTLE_RESULT_TWO_STAR);
    EXPECT_EQ(again.Call<md::CMD_START_BATTLE_LEVEL>(StartOf(2, {again.login.uid()})).level(), 2);
}

TEST_F(BattlesTest, ALossPaysForItsStagesAndAnAdvertPaysThatOnceMore) {
    const int coins = Count(ToInt(EItemType::Coin));
    Start(1);
    ReportStage(1, 4);
    // Kill 69 brings the hero to three stages past the first, and the reported stage 4 allows the
    // same three.
    End(1, 0, 69);
    md::GetBattleResultFreeAdReward bonus;
    bonus.set_level(1);
    bonus.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
    // Asked for twice on purpose. Only the first request may pay.
    for (int i = 0; i < 2; ++i) Call<md::CMD_GET_BATTLE_RESULT_FREE_REWARD>(bonus);
    // The loss pays three stage rewards and the advert three more, six in all. A second bonus
    // would make nine.
    EXPECT_EQ(Count(ToInt(EItemType::Coin)), coins + 2 * 3 * CoinsOf(first.LevelUpReward));
    // A loss does not open the next level.
    EXPECT_NE(Start(2), 0);
}

// An elite summary offers its advert bonus whatever the battle paid: a loss that reached no stage has nothing to
// double.
TEST_F(BattlesTest, AnEliteLossThatPaidNothingHasNoAdvertBonusToTake) {
    // The elite form can start only after the normal level is passed.
    Pass(1);
    ASSERT_EQ(Start(1, true), 0);
    md::UpdateBattleLevelResult result;
    result.set_level(1);
    result.set_battleleveltype(md::BATTLE_LEVEL_TYPE_HARD);
    result.set_result(md::BATTLE_RESULT_FAIL);
    EXPECT_TRUE(Call<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(result).rewardlist().empty());
    // The empty payment is a valid result and not a refusal.
    ASSERT_EQ(client.status, 0);
    md::GetBattleResultFreeAdReward bonus;
    bonus.set_level(1);
    bonus.set_battleleveltype(md::BATTLE_LEVEL_TYPE_HARD);
    Call<md::CMD_GET_BATTLE_RESULT_FREE_REWARD>(bonus);
    EXPECT_EQ(client.refusal, "没有可领取的奖励");
}

/// A stage is reached by kills: a loss pays for the stages that both its reports and its kills reach.
TEST_F(BattlesTest, ALossPaysOnlyForTheStagesThatItsKillsReach) {
    // The stages paid are the smaller of the reported stage less one and the stages that the kills
    // reach. With 68 kills the thresholds 9 and 35 are met, which gives 2. With 218 kills five are
    // met, but a report of stage 3 caps them at 2.
    const struct {
        int reported;
        int kills;
        int paid;  ///< Stages past the first.
    } cases[] = {
        {8, 0, 0}, {8, 8, 0}, {8, 9, 1}, {8, 68, 2}, {8, 69, 3}, {3, 218, 2}, {8, 218, 5},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << each.reported << ", kills " << each.kills);
        // Each case starts a battle of its own, so its energy is given back first.
        Give(ToInt(EItemType::Power), first.Consumption[1]);
        // The cases share one player, so coins are measured as a difference from here.
        const int coins = Count(ToInt(EItemType::Coin));
        ASSERT_EQ(Start(1), 0);
        ReportStage(1, each.reported);
        ASSERT_EQ(End(1, 0, each.kills), 0);
        EXPECT_EQ(Count(ToInt(EItemType::Coin)) - coins, each.paid * CoinsOf(first.LevelUpReward));
    }
}

TEST_F(BattlesTest, ALevelHoldsTheMonstersOfItsWavesAndBossesAndWhatTheyBringForth) {
    // Level 2's waves bring 105 of 1003, each splitting into two of 1004 as it dies; its boss 2002 splits into three
    // more of 1003, and broods 1004 while it is hit. The real client killed 108 and 218 of them.
    const LevelYield& yield = YieldOf(BattleKind::Normal, 2);
    // The waves bring 105 and the splitting boss 3 more, 108 in all.
    EXPECT_EQ(yield.kills.at(1003), 105 + 3);
    // Each of those 108 can split into two, which gives 216. The other 500 allow for what the boss
    // broods while it is hit, so the limit is 716.
    EXPECT_EQ(yield.kills.at(1004), 2 * (105 + 3) + 500);
    EXPECT_EQ(yield.kills.at(2002), 1);
    EXPECT_FALSE(yield.kills.contains(3001));
    // A level past the end of the table yields no monsters instead of failing.
    EXPECT_TRUE(YieldOf(BattleKind::Normal, Configs::EpisodeConfig().Count() + 1).kills.empty());
    // The first guild boss, 3001: 4 220 health, at the level's rate of 100 % and its own bonus of 4 900 %.
    EXPECT_EQ(YieldOf(BattleKind::GuildBoss, 1).MostDamageToBoss(), (4'220 * 50 + 1) * kDamagePerHealth);
}

TEST_F(BattlesTest, EachChestOpensOnceAndSweepsNeedThreeStars) {
    md::SweepBattleLevel sweep;
    sweep.set_level(1);
    Start(1);
    End(1, 2);
    EXPECT_EQ(TakeChest(1, 2), 0);
    // After a two-star win, chest 2 is already taken, chest 3 is not earned, and 0 and 7 name no
    // chest.
    for (const int stars : {2, 3, 0, 7}) EXPECT_NE(TakeChest(1, stars), 0) << stars;
    Call<md::CMD_SWEEP_BATTLE_LEVEL>(sweep);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_BATTLE_LEVEL_SWEEP_DISABLE);

    // Raises the stored result to three stars, which opens the last chest and the sweeps.
    Pass(1);
    EXPECT_NE(TakeChest(1, 2), 0) << "a better result must not refill a chest";
    EXPECT_EQ(TakeChest(1, 3), 0);
    // The reply counts the sweeps used, this one included. The fourth is refused below.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Call<md::CMD_SWEEP_BATTLE_LEVEL>(sweep).hadsweeptimes(), i);
    Call<md::CMD_SWEEP_BATTLE_LEVEL>(sweep);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_BATTLE_LEVEL_NO_SWEEP_TIMES);
}

TEST_F(BattlesTest, EnergyComesBackWithTheHeartbeatUpToItsCap) {
    // The first number is the cap and the second the seconds that one point takes.
    const auto& settings = Configs::GlobalBaseConfig().At(4).IntArrayPara;
    // The heartbeat must come after the clock moves, since it brings the regained energy into the
    // count.
    const auto energyAfter = [&](int64_t seconds) {
        server.GetClock().Advance(seconds);
        Call<md::CMD_HEARTBEAT>();
        return Count(ToInt(EItemType::Power));
    };
    // Ten intervals pass at the cap. Were they saved up, the energy would come back at once after
    // it is emptied below.
    EXPECT_EQ(energyAfter(10 * settings[1]), settings[0]) << "time spent at the cap is not banked";
    server.EditPlayer(
        [](Player& player) { player.Take(ToInt(EItemType::Power), player.Count(ToInt(EItemType::Power))); });
    EXPECT_EQ(Start(1), Configs::ERROR_CODE_BATTLE_LEVEL_ENERY_NO_ENOUGH);
    EXPECT_EQ(client.refusal, "体力不足");
    // One second short of two intervals gives one point. The rest of the time is kept, so a single
    // second more completes the second point.
    EXPECT_EQ(energyAfter(2 * settings[1] - 1), 1);
    EXPECT_EQ(energyAfter(1), 2);
    EXPECT_EQ(client.Notices<md::CMD_NOTICE_UPDATE_ITEM>().size(), 1u);
    EXPECT_EQ(energyAfter(kSecondsPerDay), settings[0]);
    // A grant may lift the energy above the cap.
    server.EditPlayer([](Player& player) { player.Grant(ToInt(EItemType::Power), 5); });
    // Above the cap a whole day neither adds energy nor cuts the surplus.
    EXPECT_EQ(energyAfter(kSecondsPerDay), settings[0] + 5);
}

TEST_F(BattlesTest, TeamMatesGetOneRoundAndTheirNextBattleAnother) {
    Pass(1);
    WireClient mate(server, "other device");
    Pass(1);
    server.Edit([&](World& world) {
        teams::FormTeam(*world.FindPlayer(client.login.uid()), *world.FindPlayer(mate.login.uid()), 1);
    });
    const auto request = StartOf(1, {client.login.uid(), mate.login.uid()}, true);
    // The mate starts first, although the request names the other player as leader. The round is
    // made for both, as the two link entries show.
    const auto started = mate.Call<md::CMD_START_BATTLE_LEVEL>(request);
    EXPECT_EQ(started.playersbattlelinkdata_size(), 2);
    // The first start of the other player joins the round already made.
    EXPECT_EQ(Call<md::CMD_START_BATTLE_LEVEL>(request).battleroundid(), started.battleroundid());
    // The same request once more is that player's next battle, so it must not reuse the round.
    EXPECT_NE(Call<md::CMD_START_BATTLE_LEVEL>(request).battleroundid(), started.battleroundid());
}

TEST_F(BattlesTest, ATeamStartIsRefusedWhileAMemberLacksEnergy) {
    Pass(1);
    WireClient mate(server, "other device");
    Pass(1);
    const std::string mateUid = mate.login.uid();
    server.Edit(
        [&](World& world) { teams::FormTeam(*world.FindPlayer(client.login.uid()), *world.FindPlayer(mateUid), 1); });
    md::CustomTeamMemberOperate start;
    start.set_operate(md::MEMBER_OPERATE_BATTLE);
    start.set_beoperateduid(client.login.uid());
    start.set_battlelevel(1);
    // Takes exactly the energy the player holds, leaving none.
    const auto drain = [&](const std::string& uid) {
        server.Edit([&](World& world) {
            Player& player = *world.FindPlayer(uid);
            player.Take(ToInt(EItemType::Power), player.Count(ToInt(EItemType::Power)));
        });
    };
    // Only the mate is drained at first. The leader could still pay, so the refusal must come from
    // the check on the other member.
    drain(mateUid);
    Call<md::CMD_CUSTOM_TEAM_MEMBER_OPERATE>(start);
    EXPECT_NE(client.status, 0) << "the mate cannot pay";
    EXPECT_TRUE(mate.Notices<md::CMD_NOTICE_CUSTOM_TEAM_START_BATTLE>().empty());
    drain(client.login.uid());
    Call<md::CMD_CUSTOM_TEAM_MEMBER_OPERATE>(start);
    // When the leader lacks energy too, the leader's own shortage decides the code.
    EXPECT_EQ(client.status, Configs::ERROR_CODE_BATTLE_LEVEL_ENERY_NO_ENOUGH) << "the leader is offered energy";
    server.Edit([&](World& world) {
        for (const std::string& uid : {client.login.uid(), mateUid})
            world.FindPlayer(uid)->Grant(ToInt(EItemType::Power), 50);
    });
    Call<md::CMD_CUSTOM_TEAM_MEMBER_OPERATE>(start);
    EXPECT_EQ(client.status, 0);
    // One notice in total, so neither of the two refused starts reached the mate.
    EXPECT_EQ(mate.Notices<md::CMD_NOTICE_CUSTOM_TEAM_START_BATTLE>().size(), 1u);
}

TEST_F(BattlesTest, AChallengeRunClimbsFloorByFloorAndRunsAreCounted) {
    Call<md::CMD_START_CHALLENGE_BATTLE>();
    EXPECT_NE(client.status, 0) << "not open yet";
    // This setting is the number of campaign levels that open the challenge.
    Pass(Configs::GlobalBaseConfig().At(302).IntPara);
    Call<md::CMD_START_CHALLENGE_BATTLE>();
    for (const int floor : {1, 2, 3}) EXPECT_EQ(ReportFloor(floor), 0);
    // The busy server refuses floor 4's report, which is not sent again: the run goes on from floor 5.
    server.Inject({.kind = Fault::Kind::Refuse, .command = md::CMD_UPDATE_CHALLENGE_BATTLE_MINI_LEVEL});
    // 600 is the status of the injected refusal, not an answer to the report itself.
    EXPECT_EQ(ReportFloor(4), 600);
    EXPECT_EQ(ReportFloor(5), 0);
    // Floor 4 now lies behind the reported floor 5, and the other floor is one past the end of the
    // table. Both count as cheating, while a gap going forward does not.
    for (const int cheat : {4, Configs::ChallengeMode().Count() + 1})
        EXPECT_EQ(ReportFloor(cheat), Configs::ERROR_CODE_BATTLE_CHEAT) << cheat;
    // Floors 6 to 8 were not reported, yet the jump to 9 is accepted. What the run is worth is
    // settled by its kills at the end.
    EXPECT_EQ(ReportFloor(9), 0);
    // The first revival of a run is granted and the second refused.
    for (const bool allowed : {true, false}) {
        Call<md::CMD_CHALLENGE_RESURRECTION>();
        EXPECT_EQ(client.status == 0, allowed);
    }
    md::UpdateChallengeBattleResult result;
    result.set_startlevel(1);
    result.set_endlevel(9);
    // 48 kills are enough for two floors of 24 monsters.
    MapPut(result.mutable_killmonstermap(), kCommonOfLevelOne, 2 * kFewestOfAChallengeFloor);
    EXPECT_TRUE(Call<md::CMD_UPDATE_CHALLENGE_BATTLE_RESULT>(result).isnewrecord());
    const auto record = Call<md::CMD_GET_CHALLENGE_BATTLE_DATA>();
    // Two floors are cleared, so the run stands at floor 3 although its reports went up to 9.
    EXPECT_EQ(record.currentlevel(), 3);

    // One run is already used, so as many starts as the limit allows go one over it. The last of
    // them is refused.
    for (int run = 1; run <= record.maxcanusecount(); ++run) Call<md::CMD_START_CHALLENGE_BATTLE>();
    EXPECT_EQ(client.status, Configs::ERROR_CODE_BATTLE_LEVEL_CHALLENGE_NO_ENOUGH);
    Call<md::CMD_BUY_CHALLENGE_COUNT>();
    EXPECT_TRUE(Call<md::CMD_START_CHALLENGE_BATTLE>().has_battlelinkdata());
}

/// A floor is cleared by killing its monsters: a run pays for the floors that both its reports and its kills reach.
TEST_F(BattlesTest, AChallengeRunPaysOnlyForTheFloorsThatItsKillsClear) {
    Pass(Configs::GlobalBaseConfig().At(302).IntPara);
    // Pays for the extra run that is bought before each case.
    Give(kDiamondItem, 10'000);
    // 23 kills clear nothing and 24 clear one floor. 72 would do for three small floors, but a
    // report of floor 3 says that only two lie behind. The cases share one player, and the
    // expected floors never fall from one case to the next.
    const struct {
        int kills;
        int floorReached;  ///< After the run: the one after the last cleared.
    } cases[] = {
        {0, 1},
        {kFewestOfAChallengeFloor - 1, 1},
        {kFewestOfAChallengeFloor, 2},
        {3 * kFewestOfAChallengeFloor, 3},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "kills " << each.kills);
        Call<md::CMD_BUY_CHALLENGE_COUNT>();
        ASSERT_TRUE(Call<md::CMD_START_CHALLENGE_BATTLE>().has_battlelinkdata());
        for (const int floor : {1, 2, 3}) ASSERT_EQ(ReportFloor(floor), 0);
        md::UpdateChallengeBattleResult result;
        result.set_startlevel(1);
        // Matches the last floor reported, so the kills are what differs between the cases.
        result.set_endlevel(3);
        MapPut(result.mutable_killmonstermap(), kCommonOfLevelOne, each.kills);
        Call<md::CMD_UPDATE_CHALLENGE_BATTLE_RESULT>(result);
        ASSERT_EQ(client.status, 0);
        EXPECT_EQ(Call<md::CMD_GET_CHALLENGE_BATTLE_DATA>().currentlevel(), each.floorReached);
    }
}

TEST_F(BattlesTest, ARaidMovesTheRankScoreNeverBelowZeroAndTheRankFollowsIt) {
    PassLevels(kEveryModeOpen);
    // The change is the one actually applied, after the limit at zero.
    struct Case {
        int scoreBefore;
        md::BATTLE_OUTCOME outcome;
        int change, rank;
    };
    // 90 + 30 gives 120 and rank 2, while 110 - 20 gives 90 and falls back to rank 1. A loss at 10
    // takes only 10 instead of 20. 990 + 30 gives 1020 and rank 5.
    for (const Case& raid :
         {Case{90, md::BATTLE_OUTCOME_VICTORY, 30, 2}, Case{110, md::BATTLE_OUTCOME_DEFEAT, -20, 1},
          Case{10, md::BATTLE_OUTCOME_DEFEAT, -10, 1}, Case{990, md::BATTLE_OUTCOME_VICTORY, 30, 5}}) {
        // The score is set anew for each raid, so a case does not depend on the one before.
        server.EditPlayer([&](Player& player) { player.Role().set_lvrankscore(raid.scoreBefore); });
        // A raid is on the enemy on offer, and ends the offer.
        const std::string rival = Call<md::CMD_MATCH_ENEMY>().enemyroleinfo().roleinfo().uid();
        md::AttackEnemy attack;
        attack.set_enemyuid(rival);
        md::UpdateRankBattleResult result;
        // The result must name the round that the attack opened, so the attack is sent while the
        // request is being filled.
        result.set_roundid(Call<md::CMD_ATTACK_ENEMY>(attack).battleroundid());
        result.set_enemyuid(rival);
        result.set_result(raid.outcome);
        const auto reply = Call<md::CMD_UPDATE_RANK_BATTLE_RESULT>(result);
        ASSERT_EQ(client.status, 0) << raid.scoreBefore;
        EXPECT_EQ(reply.additionrankscore(), raid.change) << raid.scoreBefore;
        EXPECT_EQ(reply.afterlvrankscore(), raid.scoreBefore + raid.change) << raid.scoreBefore;
        EXPECT_EQ(reply.afterlvrankid(), raid.rank) << raid.scoreBefore;
        // The reply and the stored role must agree on the new score.
        EXPECT_EQ(Call<md::CMD_GET_ROLE>().roleinfo().lvrankscore(), reply.afterlvrankscore());
    }
}

/// The weapon trial is rated by its kills, 31 for one star, 61 for two and 91 for three, and the hero trial by its
/// boss's health, with three stars for its death: a win claims no more than its kills give.
TEST_F(BattlesTest, ATrialsStarsAreThoseThatItsKillsGive) {
    PassLevels(kEveryModeOpen);
    // The weapon trial's first level brings 84 of 1002 and 36 of 1005; the hero trial's, boss 3002 and 21 of 1005.
    constexpr auto kWeapon = md::InstanceTypeWeapon, kHero = md::InstanceTypeHero;
    constexpr auto kOne = md::BATTLE_RESULT_ONE_STAR, kTwo = md::BATTLE_RESULT_TWO_STAR,
                   kThree = md::BATTLE_RESULT_THREE_STAR;
    // Starts and wins one trial with the claimed stars and gives the status of the result. The
    // tickets are refilled each time, so that a lack of them cannot be the reason for a refusal.
    const auto win = [this](md::InstanceType type, md::BATTLE_RESULT stars, const std::map<int, int>& kills) {
        server.EditPlayer([](Player& player) { trials::FillAllTickets(player); });
        md::ChallengeInstance start;
        start.set_gametype(type);
        start.set_level(1);
        Call<md::CMD_CHALLENGE_INSTANCE>(start);
        EXPECT_EQ(client.status, 0);
        md::UpdateInstanceResult end;
        end.set_gametype(type);
        end.set_level(1);
        end.set_battleoutcome(md::BATTLE_OUTCOME_VICTORY);
        end.set_battleresult(stars);
        for (const auto& [monster, count] : kills) MapPut(end.mutable_killmonsternummap(), monster, count);
        Call<md::CMD_UPDATE_INSTANCE_RESULT>(end);
        return client.status;
    };
    // Kills of both kinds are added up: 84 + 6 = 90 is one short of three stars, and 84 + 7 = 91
    // is enough. Claiming fewer stars than the kills give is accepted, as 120 kills for one star
    // show. The hero trial accepts two stars without a kill, but three need its boss among the
    // dead.
    const struct {
        md::InstanceType type;
        md::BATTLE_RESULT stars;
        std::map<int, int> kills;
        bool accepted;
    } cases[] = {
        {kWeapon, kThree, {}, false},
        {kWeapon, kOne, {{1002, 30}}, false},
        {kWeapon, kThree, {{1002, 84}, {1005, 6}}, false},
        {kWeapon, kTwo, {{1002, 60}}, false},
        {kHero, kThree, {{1005, 21}}, false},
        {kWeapon, kOne, {{1002, 31}}, true},
        {kWeapon, kOne, {{1002, 84}, {1005, 36}}, true},
        {kWeapon, kTwo, {{1002, 61}}, true},
        {kWeapon, kThree, {{1002, 84}, {1005, 7}}, true},
        {kHero, kTwo, {}, true},
        {kHero, kThree, {{3002, 1}}, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "trial " << each.type << ", stars " << each.stars);
        // Taken before the start, so a refused result must leave the coins as they were before the
        // whole battle.
        const int coins = Count(ToInt(EItemType::Coin));
        EXPECT_EQ(win(each.type, each.stars, each.kills) == 0, each.accepted);
        if (each.accepted) continue;
        EXPECT_EQ(client.refusal, "战斗结果不正确");
        EXPECT_EQ(Count(ToInt(EItemType::Coin)), coins) << "nothing paid";
    }
}

TEST_F(BattlesTest, TheLifelongCardEndsTheNextRuinsFloorAndAnAdvertPaysItOnceMore) {
    PassLevels(kEveryModeOpen);
    const auto& floor = Configs::RuinsDungeonConfig().At(1);
    // The cost holds the ticket's item id first and the amount second.
    const int ticket = floor.Consumption[0];
    server.EditPlayer([&floor](Player& player) {
        // Meets the recommended power of the floor, so that the missing card is the reason for the
        // first refusal.
        player.Role().set_bestfightvalue(floor.RecommendPowerDesc);
        trials::FillAllTickets(player);
    });
    // The reply holds the rewards, while a refusal is read from the client afterwards.
    const auto skip = [this](int level, md::BATTLE_LEVEL_TYPE mode, bool advert) {
        md::UseMonthCardUpdateBattleResult request;
        request.set_level(level);
        request.set_levelmode(mode);
        request.set_usead(advert);
        return Call<md::CMD_USE_MONTH_CARD_UPDATE_BATTLE_RESULT>(request);
    };
    skip(1, md::BATTLE_LEVEL_TYPE_RUINS, false);
    EXPECT_EQ(client.refusal, "需要终身卡才能直接通关");

    Give(Configs::MONTH_CARD_FOREVER, 1);
    md::CanEndBattleLevelByUseMonthCard ask;
    ask.set_level(1);
    ask.set_levelmode(md::BATTLE_LEVEL_TYPE_RUINS);
    // Asking changes nothing: the tickets are counted after it, and the skip still works.
    EXPECT_TRUE(Call<md::CMD_CAN_END_BATTLE_LEVEL_BY_USE_MONTH_CARD>(ask).iscanusemonthcardend());
    const int tickets = Count(ticket);
    const auto skipped = skip(1, md::BATTLE_LEVEL_TYPE_RUINS, false);
    ASSERT_EQ(client.status, 0) << client.refusal;
    EXPECT_GT(skipped.rewardlist_size(), 0);
    EXPECT_EQ(skipped.levelmode(), md::BATTLE_LEVEL_TYPE_RUINS);
    EXPECT_EQ(Count(ticket), tickets - floor.Consumption[1]) << "paid as a fight of the floor is";
    EXPECT_FALSE(Call<md::CMD_CAN_END_BATTLE_LEVEL_BY_USE_MONTH_CARD>(ask).iscanusemonthcardend()) << "passed";

    // The floor is already passed, but with the advert it pays one more time. The next request
    // with an advert is refused.
    const auto again = skip(1, md::BATTLE_LEVEL_TYPE_RUINS, true);
    ASSERT_EQ(client.status, 0) << client.refusal;
    EXPECT_EQ(again.rewardlist_size(), skipped.rewardlist_size());
    skip(1, md::BATTLE_LEVEL_TYPE_RUINS, true);
    EXPECT_EQ(client.refusal, "该层奖励已领取");
    // A card held skips no elite level, and no mode the card does not serve.
    skip(1, md::BATTLE_LEVEL_TYPE_HARD, false);
    EXPECT_EQ(client.refusal, "精英关卡无法直接通关");
    skip(1, md::BATTLE_LEVEL_TYPE_COIN, false);
    EXPECT_EQ(client.refusal, "关卡类型不正确");

    // Short of tickets, the check is refused as the floor's start would be, so the ruins offer no skip.
    server.EditPlayer([](Player& player) { trials::SpendAllTickets(player, md::InstanceTypeRuinsSystem); });
    // Floor 2 is the next one to pass, so only the missing tickets stand in the way. The check
    // then answers with an error status and not with a plain no.
    ask.set_level(2);
    Call<md::CMD_CAN_END_BATTLE_LEVEL_BY_USE_MONTH_CARD>(ask);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_INSTANCE_TICKET_NOT_ENOGU);
}

}  // namespace
}  // namespace wk::standin
