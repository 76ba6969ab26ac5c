/*
 * Plays whole rounds of the battle modes, from their set-up to their outcome. A test writes its
 * own rows into the config tables, starts a mode, moves time on by hand through the driver, and
 * hurts or kills monsters directly; the round's answer is then read from the outcome, the reports
 * and the level data. Rows have to be written before the start that reads them. A win or a loss is
 * usually looked for after one more step, since the kill itself need not end the round.
 */
#include <nlohmann/json.hpp>

#include "battle/auto_battle_mgr.h"
#include "battle/round/arena_round.h"
#include "battle/round/bag_round.h"
#include "battle/round/boss_round.h"
#include "battle/round/challenge_round.h"
#include "battle/round/gold_rush_round.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/round/slg_pvp_round.h"
#include "battle/round/slg_pvp_round_mgr.h"
#include "battle/round/trial_round.h"
#include "battle/skills/skill_data.h"
#include "battle/skills/skill_kit.h"
#include "config/tables/arena_episode_config.h"
#include "config/tables/backpack_basic.h"
#include "config/tables/backpack_goods_level.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/battle_config.h"
#include "config/tables/challenge_mode.h"
#include "config/tables/challenge_monster_config.h"
#include "config/tables/clan_boss_level.h"
#include "config/tables/clan_pvp.h"
#include "config/tables/episode_config.h"
#include "config/tables/global_base_config.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/rookie_episode_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "config/tables/world_boss_level.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/service_settings.h"
#include "core/util/time_utils.h"
#include "engine/base/time.h"
#include "engine/io/io.h"
#include "engine/io/loopback_server.h"
#include "net/events.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/command.h"
#include "proto/instance/db_instance.pb.h"
#include "proto/map.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "standin/feature.h"
#include "standin/features/raid_frames.h"
#include "standin/server.h"
#include "tests/battle/battle_fixture.h"
#include "tests/battle/plain_skills.h"

namespace wk {
namespace {

using Rows = Configs::Array<Configs::Array<int>>;
using Reports = std::vector<std::string>;

// One id serves as level, challenge wave group and base level alike, because the modes look it up
// in tables of their own.
constexpr int kLevel = 900;
constexpr int kGrunt = 9001;
constexpr int kElite = 9002;
constexpr int kBoss = 9003;
constexpr int kWorldBossSeconds = 4;
/// Keeps a level from being won.
const Configs::Array<int> kFarWave{500, 501, kGrunt, 1};

class RoundTest : public BattleTest {
protected:
    // The base fixture is set up first, then the dummies are added to it. The boss has 1000 HP
    // where the others have the level's 100, so it can take several measured hits before it dies.
    void SetUp() override {
        BattleTest::SetUp();
        UsePlainSkills();
        AddDummy(kGrunt);
        AddDummy(kElite, MonsterType::Elite);
        AddDummy(kBoss, MonsterType::Boss, 1000);
    }

    // A wave row holds the seconds between which it spawns, followed by pairs of monster id and
    // count: {0, 1, kGrunt, 2} brings two grunts within the first second. A boss row holds its
    // second and its id. The default of 99 kills for the next hero level keeps level-ups out of
    // tests that are not about them.
    void StartLevel(const Rows& waves, const Rows& bosses = {}, const Configs::Array<int>& killCounts = {99}) {
        AddRows(Configs::EpisodeConfig(), {{.ID = kLevel,
                                            .EnemyConfig = waves,
                                            .BossConfig = bosses,
                                            .EnemyHp = 100,
                                            .LevelUpKillNumber = killCounts,
                                            .MapId = 1}});
        Start(BattleMode::Normal, kLevel);
    }

    /// Starts a hero trial whose bosses are the given rows, rated by the boss's HP left, and lets them come in.
    const TrialRound& StartHeroTrial(const Rows& bosses) {
        // A star band leaves out its lower bound and takes in its upper one, in percent of HP
        // left. At 75 percent the trial is in {60, 100} and has 0 stars, at 50 it has 1, and at
        // exactly 25 it is already in the last band with 2. The -1 lets a dead boss, at 0, still
        // fall into that band.
        AddRows(Configs::HeroDungeonConfig(), {{.ID = kLevel,
                                                .EnemyConfig = {kFarWave},
                                                .BossConfig = bosses,
                                                .TimeLimit = 60,
                                                .EnemyHp = 100,
                                                .StarCondition = {{60, 100}, {25, 60}, {-1, 25}},
                                                .MapId = 1}});
        Start(BattleMode::HeroTrial, kLevel);
        LetBossesIn();
        return *BattleRound::Round<TrialRound>();
    }

    // Recording and replay both start here, so that they share base level, monsters and combat
    // skill; frames recorded in one could not be matched against the other if these differed. The
    // base level must be the one the row above it describes.
    void StartRaid(BattleMode mode) {
        AddRows(Configs::BasebuildingLevel(), {{.ID = kLevel, .BuildingLevel = kLevel, .EnemyHp = 100}});
        SlgPvpRoundMgr::baseLv = kLevel;
        SlgPvpRoundMgr::monsterAllocCfgs = {kFarWave};
        BattleLaunchState::slgPlayBackUid = ports::Uid();
        Record().SetCombatSkillLv(ports::Uid(), kCombatSkill, 0);
        Start(mode);
    }

    /// Puts a monster at the wall, and gives what its first strike takes.
    int FirstStrikeOf(int monsterId) {
        // The wall is read before the monster exists, and the wait ends at the first drop, so the
        // difference is one strike as long as no other monster stands at the wall. A caller that
        // measures twice has to clear the field in between.
        const int before = Wall().wallHp;
        const MonsterPtr mons = Spawn(monsterId, {0, BattleRound::mainPlayerMap->hitPosY + 0.5f});
        driver.WaitUntil("the strike", [&] { return Wall().wallHp < before; });
        return before - Wall().wallHp;
    }

    /// A boss and one grunt, for four seconds, from the moment the boss has come in.
    void StartWorldBoss() {
        AddRows(Configs::WorldBossLevel(), {{.ID = kLevel,
                                             .EnemyConfig = {{0, 0, kGrunt, 1}},
                                             .BossConfig = {{0, kBoss}},
                                             .EnemyHp = 100,
                                             .TimeLimit = kWorldBossSeconds,
                                             .MapId = 1}});
        Start(BattleMode::WorldBoss, kLevel);
        LetBossesIn();
    }

    void RunOutTheClock() {
        driver.WaitUntil("the time limit", [this] { return outcome.has_value(); }, kWorldBossSeconds);
        // The wait alone would also accept a round that ended early, so the clock is checked as
        // well.
        EXPECT_GE(BattleRound::curRoundTime(), kWorldBossSeconds);
    }

    // Returns the first match in list order, so after a kill the same call finds the next monster
    // of that id. It throws when there is none, which spares callers a null check.
    static MonsterPtr Find(int monsterId) {
        for (const MonsterPtr& mons : MonsterMgr::GetMonsterList()) {
            if (mons->monsterId == monsterId) return mons;
        }
        throw Error("no such monster on the field");
    }
};

// Three grunts and a boss are planned, and the wave in the middle is empty. It has no report of
// its own: the list goes from stage 1 to stage 3. After three seconds the boss and the last grunt
// are still to be killed, so there is no outcome yet. The reports are sorted because their order
// is not what is tested.
TEST_F(RoundTest, ALevelSpawnsOnTimeReportsItsStagesAndIsWonByTheLastKill) {
    StartLevel({{0, 1, kGrunt, 2}, {1, 2}, {2, 3, kGrunt, 1}}, {{2, kBoss}});
    driver.Advance(1.5f);
    EXPECT_EQ(MonsterMgr::GetMonsterList().size(), 2);
    KillAll();
    driver.Advance(1.5f);
    EXPECT_FALSE(outcome);
    LetBossesIn();
    KillAll();
    driver.Step();

    EXPECT_EQ(outcome, (Outcome{true, false}));
    EXPECT_TRUE(BattleRound::IsPause());
    EXPECT_EQ(BattleRound::killMonsterDic.at(kGrunt), 3);
    std::ranges::sort(reports);
    EXPECT_EQ(reports, (Reports{"level 900 lv 1", "stage 1 boss 0", "stage 3 boss 0", "stage 3 boss 9003"}));
}

TEST_F(RoundTest, AnUnknownMonsterDoesNotKeepALevelFromBeingWon) {
    driver.ExpectError("不存在于配表中的怪物id");
    // Unknown ids come in by three ways: in a wave, as a boss and through a direct spawn. None may
    // be counted among the monsters still to be killed, or the level would wait for a death that
    // cannot happen.
    StartLevel({{0, 1, kGrunt, 1, -5, 1}}, {{0, -6}});
    driver.Advance(1);
    Spawn(-7);
    KillAll();
    driver.Step();
    EXPECT_EQ(outcome, (Outcome{true, false}));
}

TEST_F(RoundTest, AFailedSetUpReturnsToTheLobbyAndLeavesNothingBehind) {
    driver.ExpectError("EpisodeConfig");
    // Both values are marks left on purpose before a start that must fail, as there is no level
    // -1. The time has to be back at 0, and the next battle has to begin with an attack of 100 and
    // not with the 5.
    BattleLaunchState::lastBattleTime = 1;
    Record().attackVal = 5;
    Start(BattleMode::Normal, -1);
    EXPECT_TRUE(LogicSceneManager::Instance().CurIsLobbyScene());
    EXPECT_EQ(BattleLaunchState::lastBattleTime, 0);
    EXPECT_TRUE(PlayerMgr::heroList.empty() && BattleRound::mapObjs.empty());

    StartLevel({kFarWave});
    EXPECT_TRUE(BattleMain::isInit);
    EXPECT_EQ(Record().attackVal, 100);
}

TEST_F(RoundTest, APauseStopsTheClockAndRemembersTheSpeed) {
    StartLevel({kFarWave});
    BattleRound::ChangePlaySpeed(2);
    BattleRound::PauseGame();
    // By the second pause time already stands still, and that must not be stored as the speed to
    // return to. After the resume, one second of driving has to give about two seconds of round
    // time.
    BattleRound::PauseGame();
    driver.Advance(1);
    EXPECT_EQ(BattleRound::curRoundTime(), 0);
    BattleRound::ResumeGame();
    driver.Advance(1);
    EXPECT_NEAR(BattleRound::curRoundTime(), 2, 0.1);

    int interruptions = 0;
    EventDispatcher::Add(kOverGameNotNormal, [&] { ++interruptions; });
    EventDispatcher::Fire(kBeforeQuitGameToLogin);
    // The second announcement finds the battle already interrupted, so it is counted once. The
    // doubled speed must not outlive the battle either.
    EventDispatcher::Fire(kBeforeQuitGameToLogin);
    EXPECT_EQ(interruptions, 1);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(RoundTest, AutomaticPlayAsksOnlyInTheLobbyAndAfterTheEnd) {
    std::string asked;
    EventDispatcher::Add(kAutoBattleNeedStartToBattle, [&] { asked += "start "; });
    EventDispatcher::Add(kAutoBattleNeedReturnToLobby, [&] { asked += "return "; });
    AutoBattleMgr::isOpen = true;
    // Each stretch is long enough for a request to come: 3.5 seconds in the lobby bring one to
    // start, 3 seconds after the end bring one to return, and the 6 seconds of battle in between
    // bring none.
    driver.Advance(3.5f);
    StartLevel({kFarWave});
    driver.Advance(6);
    BattleRound::OverGame(false, true);
    driver.Advance(3);
    EXPECT_EQ(asked, "start return ");
}

TEST_F(RoundTest, SurplusKillsCarryOverAndOnlyCommonPlannedMonstersCount) {
    // This stays empty until the level-up asks for a choice, so KillAll has to have raised the
    // event before confirm is called below.
    Action confirm;
    EventDispatcher::Add(kNeedHeroBattleLvUp, [&](const Action& done) { confirm = done; });
    StartLevel({{0, 0, kGrunt, 14, kElite, 1}, kFarWave, kFarWave, kFarWave}, {}, {5, 8});
    Spawn(kGrunt);
    LetBossesIn();
    KillAll();
    EXPECT_EQ(Level().killedMonsNum, 16);
    confirm();
    // Of the 16 kills only the 14 planned grunts count towards the hero's level; the elite and the
    // extra grunt do not. The first level takes 5 and leaves 9, which is more than the 8 needed
    // next, so the hero goes on rising without another kill.
    EXPECT_EQ(Level().curLvKilledNum, 9);
    EXPECT_EQ(Level().lvUpNeedKilledNum, 8);

    PickAutomatically();
    driver.Advance(1);
    EXPECT_EQ(PlayerMgr::mainPlayer->BattleLv, 4);
    EXPECT_EQ(reports.back(), "level 900 lv 4");
}

TEST_F(RoundTest, NoviceHelpAndThenPendingPicksHoldTheBattle) {
    AddRows(Configs::RookieEpisodeConfig(), {{.ID = kLevel, .TemporarySkills = {{102, 1}}, .IsOpen = 1}});
    bool isPausedBeforeThePanel = true;
    // The panel has to be announced while the battle still runs; the pause comes afterwards. The
    // starting value is true so that an event that never fires fails the check.
    EventDispatcher::Add(kOnBattleOpenNormalRoundNewBiePanel, [&] { isPausedBeforeThePanel = BattleRound::IsPause(); });
    Action done;
    // Stands in for the selection panel: it keeps the callback and pauses the battle until the
    // pick is made.
    EventDispatcher::Add(kOnNeedSelectBuffSkill, [&](const Action& callback) {
        done = callback;
        BattleRound::PauseGame();
    });
    Record().roundStartRemainSelectBuffSKillNum = 2;
    StartLevel({{0, 0, kGrunt, 1}});
    driver.Advance(1);
    EXPECT_TRUE(BattleRound::IsPause() && Skills().IsUnlockSkill(SkillID::Napalm) && !done);
    EXPECT_FALSE(isPausedBeforeThePanel);

    BattleRound::ResumeGame();
    for (int pick = 0; pick < 2; ++pick) {
        driver.Advance(1);
        EXPECT_TRUE(MonsterMgr::monsters.empty());
        // Emptying the stored callback before calling it makes sure that the second round of the
        // loop uses a new request and not the first one again. Until both picks are made, the wave
        // due at second 0 must stay away.
        std::exchange(done, {})();
    }
    driver.Step();
    EXPECT_EQ(MonsterMgr::monsters.size(), 1);
}

TEST_F(RoundTest, AChallengeClimbsItsFloorsAndRevivesOnce) {
    // Copied before the rows of floors 1 and 2 are replaced, so that the new rows keep the
    // conditions of a real floor.
    const Rows conditions = Configs::ChallengeMode().At(1).LevelCondition;
    AddRows(Configs::ChallengeMonsterConfig(), {{.Id = kLevel, .MonsterConfig = {{0, 0, kGrunt, 1}}}});
    for (const int floor : {1, 2})
        AddRows(
            Configs::ChallengeMode(),
            {{.LevelId = floor, .EnemyConfig = {kLevel}, .EnemyHp = 100, .LevelCondition = conditions, .MapId = 1}});
    ports::IsChallengeReviveOpen.Bind([] { return true; });
    Start(BattleMode::Challenge, 1);
    // The rows carry real conditions, and these are dropped from the running level so that they do
    // not act on the grunt.
    Level().challengeMonsterConditions.clear();
    driver.Advance(0.5f);
    KillAll();
    // The climb comes between two and three seconds after the last kill: the floor is still 1 here
    // and 2 one second later.
    driver.Advance(2);
    EXPECT_EQ(Level().levelNum, 1);
    driver.Advance(1);
    EXPECT_EQ(reports.back(), "floor 2");
    EXPECT_EQ(Record().roundStartRemainSelectBuffSKillNum, 2);

    Wall().wallHp = 0;
    driver.Step();
    // The first fall of the wall only pauses the battle and leaves the choice to revive open.
    // HandleReveive fills the wall to its starting maximum, and the second fall then ends the
    // battle as a loss.
    EXPECT_TRUE(BattleRound::IsPause() && !outcome);
    BattleRound::challengeRound()->HandleReveive();
    EXPECT_EQ(Wall().wallHp, Wall().initMaxWallHp);
    Wall().wallHp = 0;
    driver.Step();
    EXPECT_EQ(outcome, (Outcome{false, false}));
}

TEST_F(RoundTest, TheLastChallengeFloorIsWonOnlyAfterItsSpecialMonster) {
    constexpr int kSpecial = 3008;
    Disarm();
    AddDummy(kSpecial, MonsterType::ChallengeBoss);
    // The number of rows is taken as the id of the last floor, which holds because the floors are
    // numbered from 1 without gaps.
    Configs::ChallengeModeItem last = Configs::ChallengeMode().At(Configs::ChallengeMode().Count());
    last.EnemyConfig = {kLevel};
    last.BossConfig = {};
    AddRows(Configs::ChallengeMode(), {last});
    AddRows(Configs::ChallengeMonsterConfig(), {{.Id = kLevel, .MonsterConfig = {{0, 0, kGrunt, 1}}}});
    Start(BattleMode::Challenge, last.LevelId);
    Level().challengeMonsterConditions.clear();
    // Marked as due before the floor is cleared. Killing the grunt then brings in the special
    // monster, three units above the usual spawn line, and the win has to wait for its death even
    // though the shipped boss row was emptied.
    Level().spawnChallengeCode = ChallengeSpawn::Due;
    driver.Advance(0.5f);
    KillAll();
    driver.Advance(6);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(Find(kSpecial)->startPos.y, BattleRound::mainPlayerMap->monsSpawnMapY + 3);
    LetBossesIn();
    KillAll();
    driver.Advance(3);
    EXPECT_EQ(outcome, (Outcome{true, false}));
}

TEST_F(RoundTest, InAGuildBossFightTheStrongTakeTheirShareOfTheWall) {
    Disarm();
    AddRows(Configs::ClanBossLevel(), {{.ID = kLevel, .EnemyConfig = {kFarWave}, .EnemyHp = 100, .MapId = 1}});
    AddRows(Configs::GlobalBaseConfig(), {{.Id = 617, .FloatPara = 0.25f}, {.Id = 618, .FloatPara = 0.05f}});
    Start(BattleMode::GuildBoss, kLevel);
    // The maximum of 1001 makes the rounding visible: 5 percent is 50.05 and 25 percent is 250.25,
    // and both are rounded up, to 51 and 251. With 1000 a rounded-down result would pass too.
    Wall().initMaxWallHp = 1001;
    EXPECT_EQ(FirstStrikeOf(kElite), 51);
    KillAll();
    EXPECT_EQ(FirstStrikeOf(kBoss), 251);
}

/// With an analytics service to report to, from before the client starts.
class ReportedRoundTest : public RoundTest {
protected:
    void SetUp() override {
        // The address must be in the settings before the base SetUp runs. The port is already
        // known, because the server is a member and was built with the fixture.
        ServiceSettings::Get().eventTrackingUrl = Format("http://127.0.0.1:{0}", service.Port());
        RoundTest::SetUp();
    }

    /// The keys of the first event of that name, in the order sent.
    std::vector<std::string> KeysOf(const std::string& eventName) {
        // Quitting makes the client send the events it has gathered, and they arrive over a real
        // connection, hence the wait.
        EventDispatcher::Fire(kOnApplicationQuit);
        driver.WaitUntil("the report", [this] { return !bodies.empty(); });
        std::vector<std::string> keys;
        for (const std::string& body : bodies) {
            // The ordered type keeps the keys as they were sent; the plain one would sort them by
            // name and hide the order being tested.
            const auto report = nlohmann::ordered_json::parse(body);
            for (const auto& record : report["records"]) {
                if (record["name"] != eventName || !keys.empty()) continue;
                for (const auto& [key, value] : record["properties"].items()) keys.push_back(key);
            }
        }
        return keys;
    }

    std::vector<std::string> bodies;
    // Declared after the vector its handler writes to, so that it is destroyed before it.
    LoopbackServer service{0, {.onRequest = [this](const HttpRequest& request) {
                               bodies.push_back(request.body);
                               return HttpResponse{.status = 200};
                           }}};
};

TEST_F(ReportedRoundTest, AGuildBossFightReportsItsStartWithTheGuildSecond) {
    Disarm();
    AddRows(Configs::ClanBossLevel(), {{.ID = kLevel, .EnemyConfig = {kFarWave}, .EnemyHp = 100, .MapId = 1}});
    Start(BattleMode::GuildBoss, kLevel);
    std::vector<std::string> keys = KeysOf("level_start");
    // Guards the resize below, which would otherwise fill a missing or short event with empty
    // keys.
    ASSERT_GE(keys.size(), 7u);
    keys.resize(7);
    EXPECT_EQ(keys, (std::vector<std::string>{"level_id", "clan_name", "level_type", "guard_id", "hero_id", "weapon_id",
                                              "soldier_list"}));
}

TEST_F(RoundTest, AShippedGoldThiefTakesMoreThanItsOwnDamageAndVanishes) {
    Disarm();
    BattleSceneData::isTrainning = true;
    Start(BattleMode::GoldRush, 1);
    const int thief = Configs::GoldDungeonConfig().At(1).GoblinID[0];
    // The thief comes from the shipped tables and not from the dummies. One strike has to take
    // more than the damage in its row, after which it leaves the field and is counted as a kill.
    EXPECT_GT(FirstStrikeOf(thief), Configs::Monster().At(thief).Damage);
    EXPECT_TRUE(MonsterMgr::monsters.empty());
    EXPECT_EQ(Level().killedMonsNum, 1);
}

TEST_F(RoundTest, AWeaponTrialIsRatedByItsKills) {
    Disarm();
    AddRows(Configs::WeaponDungeonConfig(), {{.ID = kLevel,
                                              .EnemyConfig = {{0, 0, kGrunt, 3}, kFarWave},
                                              .EnemyHp = 100,
                                              .StarCondition = {{-1, 1}, {1, 2}, {2, 99}},
                                              .MapId = 1}});
    Start(BattleMode::WeaponTrial, kLevel);
    driver.Advance(0.5f);
    // The bands follow the same rule as in the hero trial, but over kills: the first kill is still
    // within {-1, 1} and gives 0 stars, the second reaches 2 and gives 1, and the third lies above
    // 2 and gives 2.
    for (const int stars : {0, 1, 2}) {
        Hurt(Find(kGrunt), 100);
        EXPECT_EQ(BattleRound::Round<TrialRound>()->GetNowStar(), stars);
    }
}

TEST_F(RoundTest, AWorldBossComesBackCountsOnlyItsOwnDamageAndIsLostOnTime) {
    StartWorldBoss();
    EXPECT_EQ(Find(kBoss)->planePos.x, 0);
    Hurt(Find(kBoss), 70);
    Hurt(Find(kGrunt), 30);
    EXPECT_EQ(BattleRound::Round<BossRound>()->bossTakesDamage, 70);
    // What listens to the boss's death once it stands hears of it after the next boss has come.
    int bosses = 0;
    Find(kBoss)->onDeathAct.Add([&] {
        // The dying boss is still in the list at this moment, so a count of 2 means that its
        // successor is already there too.
        bosses = static_cast<int>(std::ranges::count(MonsterMgr::GetMonsterList(), kBoss, &Monster::monsterId));
    });
    const int total = LevelMgr::curLevelData->monsTotalNum;
    KillAll();
    EXPECT_EQ(bosses, 2);
    EXPECT_EQ(Find(kBoss)->hp, 1000);
    // The returning boss is added to the total. Without that the kills would reach the planned
    // number and the fight would be won instead of running to its time limit.
    EXPECT_EQ(LevelMgr::curLevelData->monsTotalNum, total + 1);
    RunOutTheClock();
    EXPECT_EQ(outcome, (Outcome{false, false}));
}

TEST_F(RoundTest, AWorldBossThatCannotComeBackLeavesTheFightToTheClock) {
    driver.ExpectError("不存在于配表中的怪物id");
    StartWorldBoss();
    // Changing the id of the living boss lets it die normally but makes the respawn look for a
    // monster that no table has.
    Find(kBoss)->monsterId = -7;
    KillAll();
    driver.Step();
    EXPECT_FALSE(outcome) << "a respawn that failed is no victory";
    RunOutTheClock();
    EXPECT_EQ(outcome, (Outcome{false, false}));
}

TEST_F(RoundTest, AHeroTrialIsRatedByItsBossAndWonByItsDeath) {
    const TrialRound& trial = StartHeroTrial({{0, kBoss}});
    for (const auto [damage, stars] : {std::pair{250, 0}, {250, 1}, {250, 2}, {250, 2}}) {
        Hurt(Find(kBoss), damage);
        EXPECT_EQ(trial.GetNowStar(), stars);
    }
    driver.Step();
    EXPECT_EQ(outcome, (Outcome{true, false}));
}

TEST_F(RoundTest, AHeroTrialWithTwoBossesOfItsIdHearsTheHitsAndTheDeathOfEach) {
    const TrialRound& trial = StartHeroTrial({{0, kBoss}, {0, kBoss}});
    // Holds the bosses by pointer, since looking them up by id could not tell the two apart once
    // both are on the field.
    MonsterList bosses;
    std::ranges::copy_if(MonsterMgr::GetMonsterList(), std::back_inserter(bosses),
                         [](const MonsterPtr& monster) { return monster->monsterId == kBoss; });
    ASSERT_EQ(bosses.size(), 2u);
    // The first to come is no longer the one followed, yet its hits still rate the trial and its death wins it.
    Hurt(bosses[0], 500);
    // Half of the first boss's 1000 HP is gone, which puts the trial at 50 percent and 1 star. Its
    // death later wins the trial while the second boss is still unhurt.
    EXPECT_EQ(trial.GetNowStar(), 1);
    Hurt(bosses[0], 500);
    driver.Step();
    EXPECT_EQ(outcome, (Outcome{true, false}));
}

TEST_F(RoundTest, AnArenaGivesEachSideItsOwnMonstersAndEndsWithTheServersVerdict) {
    // All arena rows are overwritten, so it does not matter which one the round picks.
    for (const auto& row : Configs::ArenaEpisodeConfig())
        AddRows(Configs::ArenaEpisodeConfig(), {{row.ID, {{0, 0, kGrunt, 1}}}});
    AddRows(Configs::BattleConfig(), {{.Id = 5003, .ParamInt = 1}});
    ArenaRoundMgr::winUid = ports::Uid();
    ArenaRoundMgr::enemyRoleBaseInfo.mutable_roleinfo()->set_uid("rival");
    google::protobuf::RepeatedPtrField<md::ArenaBattleFrame> frames;
    for (int i = 0; i < 6; ++i) frames.Add()->set_attackuid(i < 4 ? ports::Uid() : "rival");
    ArenaRoundMgr::DealFightFrame(frames);
    EXPECT_EQ(ArenaRoundMgr::GetAttackWallRate("rival"), 0.25f);
    EXPECT_EQ(ArenaRoundMgr::GetAttackWallRate(ports::Uid()), 0);

    BattleCharacterDataMgr::GetBattleCharacterData("rival");
    // Pending picks hold a normal level back; here the monsters of both sides must be on the field
    // after half a second regardless.
    Record().roundStartRemainSelectBuffSKillNum = 3;
    Start(BattleMode::Arena);
    driver.Advance(0.5f);
    EXPECT_EQ(MonsterMgr::GetMonsterList("rival").at(0)->planePos.x,
              MonsterMgr::GetMonsterList(ports::Uid()).at(0)->planePos.x);
    EXPECT_STREQ(BattleRound::GetOrderLayer("rival"), "Bottom");
    // Each side has its own map, and a stranger none: its monsters would come from the default line.
    EXPECT_NE(BattleRound::GetMapObj("rival"), BattleRound::GetMapObj(ports::Uid()));
    EXPECT_EQ(BattleRound::GetMapObj("stranger"), nullptr);
    EXPECT_EQ(LevelMgr::GetMonsSpawnPosY("stranger"), 10);

    Wall().wallHp = 1;
    Skills().AddBuffSkill(SkillID::None, BattleSkillCfg::kWallHealId, false);
    // Heals 1500 on top of the 1 that was left. The win below agrees with winUid, which names the
    // local player, and not with any monster killed.
    EXPECT_EQ(Wall().wallHp, 1501);
    driver.Advance(1);
    EXPECT_EQ(outcome, (Outcome{true, false}));
}

using ArenaShotsTest = BattleTest;

TEST_F(ArenaShotsTest, TheOpponentsBulletsStopShortOfTheLocalHalf) {
    for (const auto& row : Configs::ArenaEpisodeConfig())
        AddRows(Configs::ArenaEpisodeConfig(), {{row.ID, {{0, 3, 1001, 6}}}});
    ArenaRoundMgr::winUid = ports::Uid();
    ArenaRoundMgr::enemyRoleBaseInfo.mutable_roleinfo()->set_uid("rival");
    BattleCharacterDataMgr::GetBattleCharacterData("rival");
    Start(BattleMode::Arena);
    const Hero& rival = *PlayerMgr::GetPlayer("rival");
    // Bullets that pass through everything and turn at the far end come back towards the local half.
    SkillData& gun = *rival.skillComp->skillDict.at(SkillID::BraveShoot)->skillData;
    gun.HandleDynamicAddAttr(SkillAttrDeltaId::CatapultCountDelta, SkillItemID::BraveShoot, 1);
    gun.HandleDynamicAddAttr(SkillAttrDeltaId::PierceDelta, SkillItemID::BraveShoot, 99);
    MapObj& map = *BattleRound::GetMapObj("rival");
    const float limit = map.GetNode()->Position().y + 1;
    // Even when the opponent's own bounds reach farther.
    map.hitPosY = limit - 10;
    float lowest = std::numeric_limits<float>::max();
    int shots = 0;
    // Driven frame by frame, because a bullet's lowest point may last for a single frame and would
    // be missed by a longer advance.
    for (float t = 0; t < 8; t += drive::Driver::kFrame) {
        driver.Step();
        for (const auto& [id, skill] : rival.skillComp->skillDict) {
            for (const auto& caster : skill->skillCasters) {
                for (const auto& item : caster->skillItemList) {
                    // Bullets that have ended may no longer have an object to read a position
                    // from.
                    if (item->isOver || item->isDestroy || !item->logicObj) continue;
                    ++shots;
                    lowest = std::min(lowest, item->GetLogicObjPos().y);
                }
            }
        }
    }
    // The three checks belong together. Without a bullet the lowest point would stay at the
    // largest float and pass the lower bound. A bullet is allowed past the limit by less than one
    // frame of flight, and the upper bound proves that some bullet really came near the limit
    // instead of never turning back.
    EXPECT_GT(shots, 0);
    const float frameFlight = gun.GetSkillItemData(SkillItemID::BraveShoot).moveSpeed() * drive::Driver::kFrame;
    EXPECT_GT(lowest, limit - frameFlight);
    EXPECT_LT(lowest, limit + 1);
}

TEST_F(RoundTest, AGuildWarScoresKillsAndRewardsThoseOfTheDrawnAttribute) {
    AddRows(Configs::ClanPVP(), {{.ID = 1001,
                                  .EnemyConfig = {{0, 0, kGrunt, 3}, kFarWave},
                                  .BossConfig = {{1, kElite}},
                                  .BuffConfig = {{6, 50, 1, 10}},
                                  .LevelUpKillNumber = {99},
                                  .EnemyHp = 100,
                                  .TimeLimit = 4,
                                  .MapId = 1}});
    GuildPvpRoundMgr::ChallengeID = 1001;
    GuildPvpRoundMgr::ScoreRatio = 1.5f;
    Start(BattleMode::GuildPVP);
    const GuildPvpRound& war = *BattleRound::guildPvpRound();
    // One hit kills a grunt, as an attack of 100 at a ratio of 100 meets 100 HP, and it carries
    // the fire attribute that the buff row names by its number 6.
    const auto burn = [](const MonsterPtr& mons) {
        mons->DoHit({.dmgeType = DmgeType::Skill,
                     .skillRatio = 100,
                     .attackAttrIds = AttackAttrBit(AttackAttr::Fire),
                     .totalAttackVal = 100,
                     .battleCharacterData = &Record()});
    };
    driver.Advance(0.2f);
    burn(Find(kGrunt));
    LetBossesIn();
    Hurt(Find(kElite), 100);
    burn(Find(kGrunt));
    driver.Advance(1.2f);
    burn(Find(kGrunt));

    // A plain kill is worth 15 here. Only the second burnt grunt falls within the time of the
    // drawn attribute and earns half as much again, 22.5; the burns before and after it are booked
    // as plain kills, as the two counts below show.
    EXPECT_FLOAT_EQ(war.TotalScore(), 15 + 15 + 22.5f + 15);
    EXPECT_EQ(war.KillMonsterDic.at(6).at(kGrunt), 1);
    EXPECT_EQ(war.KillMonsterDic.at(GuildPvpRound::kPlainKills).at(kGrunt), 2);
    driver.Advance(2);
    // Running out of time is a win in this mode, unlike in the world boss fight.
    EXPECT_EQ(outcome, (Outcome{true, false}));
}

TEST_F(RoundTest, TheBackpacksItemsBecomeSkillsShieldsAndCoins) {
    AddRows(Configs::BackpackMode(),
            {{.LevelId = kLevel, .EnemyConfig = {kFarWave}, .LevelUpKillNumber = {99}, .MapId = 1}});
    AddRows(Configs::BackpackBasic(), {{.ID = 1, .BattleIntParam = {10}}, {.ID = 2, .BattleIntParam = {3}}});
    AddRows(Configs::BackpackGoodsLevel(),
            {{.GoodsLevelID = 901, .Level = 90, .SkillID = 101, .SkillBuffID = {kPlainUpgrade}},
             {.GoodsLevelID = 902, .Level = 90, .SkillID = 301, .SkillParam = {5, 2}},
             {.GoodsLevelID = 903, .Level = 90, .SkillID = 302, .SkillParam = {7}}});
    Start(BattleMode::Bag, kLevel);
    BagRound& bag = *BattleRound::bagRound();
    bag.NextStage();
    bag.NextStage();
    EXPECT_EQ(bag.Coin(), 3);
    bag.AddCoin(-5);

    bag.StartOneStage({{101, 90}, {101, 90}, {301, 90}, {302, 90}});
    // The wave's report counts the two copies under their one goods level, and the purse stopped at 0.
    const md::BackpackData report = bag.WaveRecord();
    EXPECT_EQ(std::tuple(report.wave(), report.coin(), report.itemmap_size()), std::tuple(1, 0, 3));
    EXPECT_EQ(MapGet(report.itemmap(), 901), 2);
    // The two copies of item 101 become separate skills, while 301 and 302 add none to the list.
    // The second copy starts with its first cast delayed, so the two do not fire together.
    ASSERT_EQ(Skills().skillList.size(), 2);
    const SkillBase& copy = *Skills().skillList[1];
    EXPECT_EQ(copy.GetBuffSkillCount(kPlainUpgrade), 1);
    EXPECT_GT(copy.nextCastTime, TimeUtils::gameTime);
    // The tolerance accepts an interval from about 1.05 to 1.1 and not one fixed value.
    EXPECT_NEAR(copy.skillData->castSkillInterval.Value(), 1.075, 0.0251);
    BattleRound::ResumeGame();
    driver.Advance(4.5f);
    // The amount fits the item's {5, 2} on a wall of 3000: 5 percent is 150, given every 2
    // seconds, so twice in 4.5 seconds.
    EXPECT_EQ(Wall().wallShield, 300);

    bag.NextStage();
    EXPECT_EQ(bag.Coin(), 17);
    bag.StartOneStage({{101, 90}});
    EXPECT_EQ(Skills().skillList.size(), 1);
    // The skills are built anew for the next stage, and the numbering goes on after the two
    // earlier copies instead of starting over.
    EXPECT_EQ(Skills().GetSkill(SkillID::BraveShoot)->instanceId, 3);
}

TEST_F(RoundTest, ARaidFrameThatIsRefusedIsSentAgain) {
    driver.ExpectError("ReportRankBattleFrame refused");
    // The fault is set before the raid starts, because the first frame is sent at round time 0.
    // Two refusals mean that the third attempt is the one recorded, somewhere between 2.5 and 4
    // seconds.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_REPORT_RANK_BATTLE_FRAME, .times = 2});
    StartRaid(BattleMode::SLGPVP);
    const auto recorded = [this] {
        size_t count = 0;
        Server().EditPlayer([&](standin::Player& player) {
            count = player.GetWorld().Shared<standin::RaidFrames>("round").bySerial.size();
        });
        return count;
    };
    driver.Advance(2.5f);
    EXPECT_EQ(recorded(), 0);
    driver.Advance(1.5f);
    EXPECT_EQ(recorded(), 1);
}

TEST_F(RoundTest, AFrameOfARaidThatIsOverIsStillSent) {
    StartRaid(BattleMode::SLGPVP);
    driver.Advance(0.5f);
    BattleRound::OverGame(true, false);
    // Raised after the round has ended, so this frame can only be counted if sending goes on
    // beyond the end; the other one is from the start.
    EventDispatcher::Fire(kOnHeroAddBuff, kCombatSkill, 7);
    driver.Advance(0.5f);
    Server().EditPlayer([&](standin::Player& player) {
        EXPECT_EQ(player.GetWorld().Shared<standin::RaidFrames>("round").bySerial.size(), 2);
    });
}

TEST_F(RoundTest, ARaidIsRecordedAndReplayedAndBadFramesAreDropped) {
    Record().combatEnergy = kCombatSkillCost;
    StartRaid(BattleMode::SLGPVP);
    driver.Advance(2);
    EXPECT_TRUE(Skills().CastCombatSkill(kCombatSkill, true));
    driver.Advance(0.5f);
    Leave();

    auto& frames = BattleLaunchState::slgPlaybackFrameList;
    Server().EditPlayer([&](standin::Player& player) {
        for (const auto& [serial, frame] : player.GetWorld().Shared<standin::RaidFrames>("round").bySerial)
            frames.push_back(frame);
    });
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].data(), R"({"type":1,"skillID":0,"buffSkillID":0,"roundTime":0})");
    // Text that is no JSON must cost only this frame: the ones after it still have to be read,
    // since the last of them ends the replay.
    frames.emplace_back().set_data("{broken");
    frames.emplace_back().set_data(
        SLGPlaybackReportData{SLGPlaybackReportType::CastCombatSkill, SkillID::RainStorm}.ToJson());
    // Ends the replay at second 4, which is why 4.2 seconds of driving are enough to see the
    // outcome.
    frames.emplace_back().set_data(
        SLGPlaybackReportData{.type = SLGPlaybackReportType::EndBattle, .roundTime = 4}.ToJson());

    driver.ExpectError("parse error");
    float castAt = 0;
    EventDispatcher::Add(kOnHeroCastCombatSkill, [&] { castAt = BattleRound::curRoundTime(); });
    // The recorded cast used up the energy, and the replayed one has to be paid for again.
    Record().combatEnergy = kCombatSkillCost;
    StartRaid(BattleMode::SLGPVPPlayBack);
    driver.Advance(4.2f);
    // The raid was driven for two seconds before the cast, so the replay has to repeat it at that
    // round time and not as soon as it starts.
    EXPECT_NEAR(castAt, 2, 0.1);
    EXPECT_EQ(outcome, (Outcome{false, false}));
}

}  // namespace
}  // namespace wk
