/*
 * Plays battle modes from the lobby to their end, each as an isolated job, and fails the command
 * if any job reports an error. AllRuns is the table that drives it: PlayModes filters its rows and
 * hands each to PlayAlone, or to PlayInTeam for the mode that needs two clients. Both log in,
 * launch the battle, play it, check what the server accepted and then conclude. A step that goes
 * wrong throws a Failure, since the jobs themselves return an empty list.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <thread>

#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/round/arena_round.h"
#include "config/tables/clan_pvplv.h"
#include "config/tables/world_boss.h"
#include "core/ports.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/levels/lobby_challenge_manager.h"
#include "modes/world_boss/world_boss_manager.h"
#include "proto/instance/db_instance.pb.h"
#include "social/guild/guild_manager.h"
#include "social/team/lobby_team_manager.h"
#include "standin/features/battles.h"
#include "standin/features/home_base.h"
#include "standin/features/plunder.h"
#include "standin/features/teams.h"
#include "tools/drive/accounts.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/guild_war_day.h"
#include "tools/drive/isolated.h"
#include "tools/drive/second_client.h"
#include "tools/drive/subcommand.h"

namespace wk::drive {
namespace {

using Launcher = LobbyBattleLevelManager;

constexpr std::chrono::seconds kModeLimit{600};
/// In virtual seconds: how long one team-mate may wait for the other to finish.
constexpr float kTeamMateLag = 120;

/// How one mode is played from the lobby.
struct ModeRun {
    // What PlayAs expects to have been played, and the name by which the mode is chosen and
    // reported.
    BattleMode mode;
    /// The request that must have been accepted by the end; none for a mode that reports nothing.
    int resultCommand = 0;
    // Launches the battle from a lobby that is already open. Empty for the team mode, whose two
    // clients PlayInTeam launches itself; PlayAlone calls it unconditionally.
    std::function<void(Driver&)> start;
    /// The feature without which the mode cannot be played.
    std::string needs = {};
};

// The world must hold at least one seeded player. The reference is to the world's own player, so
// it outlives the local list of pointers.
standin::Player& Rival(standin::World& world) {
    const std::vector<standin::Player*> players = world.Players();
    return **std::ranges::find_if(players, &standin::Player::IsSeeded);
}

void StartChallenge(Driver& driver) {
    LobbyChallengeManager::Instance().GetChallengeBattleDataReq();
    // The launch takes no data as an argument, so the reply must have filled the manager's record
    // first.
    driver.WaitUntil("the challenge's data",
                     [] { return LobbyChallengeManager::Instance().challengeBattleData.has_value(); });
    Launcher::StartChallengeBattle();
}

/// A raid is on the enemy on offer: the first seeded base without a shield is put there, as a match would.
void StartRaid(Driver& driver) {
    std::string uid;
    // The uid leaves the edit by reference and is read right after it, so the edit must have run
    // by the time EditPlayer returns.
    driver.Server().EditPlayer([&uid](standin::Player& player) {
        for (standin::Player* other : player.GetWorld().Players()) {
            if (!other->IsSeeded() || standin::home_base::IsShielded(*other)) continue;
            uid = other->Uid();
            break;
        }
        standin::plunder::Offer(player, uid);
    });
    Launcher::StartSLGPVPBattle(uid);
}

// Fights a whole raid first, because the replay is launched by that battle's round id. The battle
// that PlayAs later checks is the replay, not the raid.
void StartReplay(Driver& driver) {
    StartRaid(driver);
    Launcher::StartSLVBattleRoundPlayback(PlayBattle(driver).roundId);
}

/// No request starts this mode, so its two sides are set up by hand.
void StartNewArena(Driver& driver) {
    std::vector<md::CommonPlayerBattleLinkData> sides;
    driver.Server().EditPlayer([&sides](standin::Player& player) {
        standin::Player& rival = Rival(player.GetWorld());
        sides = {standin::LinkDataOf(player), standin::LinkDataOf(rival)};
        *ArenaRoundMgr::localRoleBaseInfo.mutable_roleinfo() = player.Role();
        *ArenaRoundMgr::enemyRoleBaseInfo.mutable_roleinfo() = rival.Role();
    });
    // The order of the sides matters: index 0 is the driver's player, who is entered as the winner
    // before the battle is played, and index 1 the rival.
    ArenaRoundMgr::winUid = sides[0].uid();
    ArenaRoundMgr::loserUid = sides[1].uid();
    BattleSceneData::curLevelNum = 1;
    // StartBattle is given nothing but the mode, so both sides' attributes must be in place before
    // it.
    for (const auto& side : sides) Launcher::SetAllBattleNeedAttributes(BattleMode::ArenaNew, side);
    Launcher::StartBattle(BattleMode::ArenaNew);
}

/// The veteran is a member of a seeded guild; the battle level is today's boss's, which must have come first.
void StartGuildBoss(Driver& driver) {
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    if (!driver.Await(GuildManager::Instance().ReqGetGuildBossBattleInfoAsync())) throw Failure("no guild boss today");
    Launcher::StartGuildBossBattle();
}

void StartGuildWar(Driver& driver) {
    StationForGuildWarFight(driver);
    Launcher::StartGuildPVPBattle(Configs::ClanPVPLV().begin()->Id);
}

/// The boss is fought once the player has signed up.
void StartWorldBoss(Driver& driver) {
    driver.Await(WorldBossManager::ReqEnterWorldBoss());
    Launcher::StartBattleActivityBoss(Configs::WorldBoss().begin()->BossID);
}

// Both clients must pass the same leader and mate in the same order, so that they launch the same
// team; each puts its own uid where it belongs.
void StartTeamBattle(const std::string& leader, const std::string& mate) {
    Launcher::StartBattleLevel(1, {}, md::BATTLE_LEVEL_TYPE_HARD, {leader, mate}, leader);
}

// A row for the modes that share one launcher and one result command and differ in the instance
// type. The type is captured by value because the launcher runs long after this returns.
ModeRun Instance(BattleMode mode, md::InstanceType type, std::string needs = {}) {
    return {mode, md::CMD_UPDATE_INSTANCE_RESULT, [type](Driver&) { Launcher::StartTranscriptionsBattle(type, 1); },
            std::move(needs)};
}

// Building the table starts nothing, as the launchers are merely stored; Declare relies on that
// when it builds one just for the names. The order of the rows is the order of the report.
std::vector<ModeRun> AllRuns() {
    using enum BattleMode;
    using namespace md;
    return {
        {Normal, CMD_UPDATE_BATTLE_LEVEL_RESULT, [](Driver&) { Launcher::StartBattleLevel(1); }},
        {Challenge, CMD_UPDATE_CHALLENGE_BATTLE_RESULT, StartChallenge},
        {Elite, CMD_UPDATE_BATTLE_LEVEL_RESULT,
         [](Driver&) { Launcher::StartBattleLevel(1, {}, BATTLE_LEVEL_TYPE_HARD); }},
        {TeamElite, CMD_UPDATE_BATTLE_LEVEL_RESULT, {}},
        {GuildBoss, CMD_UPDATE_BATTLE_BOSS_RESULT, StartGuildBoss},
        {Arena, CMD_ARENA_UPDATE_BATTLE_RESULT, StartArenaDuel},
        {SLGPVP, CMD_UPDATE_RANK_BATTLE_RESULT, StartRaid},
        {SLGPVPPlayBack, CMD_RANK_BATTLE_REPLAY, StartReplay},
        {WorldBoss, CMD_UPDATE_BATTLE_WORLD_BOSS_RESULT, StartWorldBoss},
        Instance(Bag, InstanceTypeBackpack),
        Instance(GoldRush, InstanceTypeCoin),
        Instance(HeroTrial, InstanceTypeHero),
        Instance(WeaponTrial, InstanceTypeWeapon),
        {GuildPVP, CMD_CHALLENGE_CLAN_BATTLE_RESULT, StartGuildWar},
        Instance(CollectionTrial, InstanceTypeCollectSystem),
        Instance(Ruins, InstanceTypeRuinsSystem),
        {ArenaNew, 0, StartNewArena},
    };
}

void EnterLobby(Driver& driver) {
    driver.Login();
    driver.CloseLobbyPopUps();
}

PlayedBattle PlayAs(BattleMode mode, Driver& driver) {
    const PlayedBattle report = PlayBattle(driver);
    // A launcher that ends up in another mode would otherwise count as a success.
    if (report.mode != mode) throw Failure(fmt::format("{} was played instead", report.mode));
    return report;
}

// The count is a minimum: with two expected, one accepted request fails the run and three pass.
void ExpectHandled(Driver& driver, int command, int times) {
    const int handled = driver.Server().TimesHandled(command);
    if (handled < times) throw Failure(fmt::format("the server accepted command {} only {} times", command, handled));
}

void Conclude(Driver& driver, const PlayedBattle& report) {
    // Comes before the summary, so that anything thrown here keeps the battle from being printed
    // as finished.
    driver.Finish();
    fmt::print("{}: {} after {:.0f} s and {} picks\n", report.mode, report.won ? "won" : "lost", report.seconds,
               report.picks);
}

void PlayAlone(const ModeRun& run, const DriverOptions& options) {
    Driver driver(options);
    // The account is made a veteran before the login, so that the client enters the lobby with it.
    driver.Server().EditPlayer(MakeVeteran);
    EnterLobby(driver);
    run.start(driver);
    const PlayedBattle report = PlayAs(run.mode, driver);
    if (run.resultCommand != 0) ExpectHandled(driver, run.resultCommand, 1);
    Conclude(driver, report);
}

void PlayInTeam(const ModeRun& run, const DriverOptions& options) {
    SecondClient mate(options, [&run](Driver& driver, const std::string& leader) {
        EnterLobby(driver);
        // The leader forms the team; the mate hears of it by asking.
        driver.WaitUntil("the team", [&driver] {
            LobbyTeamManager::Instance().GetCustomTeamReq();
            // Each try sends a new request, then lets time pass for the reply before the team is
            // looked for.
            driver.Advance(0.2f);
            return LobbyTeamManager::Instance().HasTeam();
        });
        StartTeamBattle(leader, ports::Uid());
        PlayAs(run.mode, driver);
    });
    Driver driver(options);
    driver.Server().EditPlayer(MakeVeteran);
    EnterLobby(driver);
    mate.Start(driver, ports::Uid());
    // The team is formed from both accounts in the server's world, so the mate's uid must be known
    // by then.
    driver.WaitUntil("the team-mate's account", [&mate] { return !mate.Uid().empty(); });
    // As if the mate had accepted the leader's invitation.
    driver.Server().Edit([&mate](standin::World& world) {
        standin::teams::FormTeam(*world.FindPlayer(ports::Uid()), *world.FindPlayer(mate.Uid()), 1);
    });
    // The leader has not launched yet, so the first start that the server handles is the mate's.
    // The leader follows it into the battle.
    driver.WaitUntil("the team-mate", [&] { return driver.Server().TimesHandled(md::CMD_START_BATTLE_LEVEL) > 0; });
    StartTeamBattle(ports::Uid(), mate.Uid());
    const PlayedBattle report = PlayAs(run.mode, driver);
    mate.Finish(driver, kTeamMateLag);
    // One result from each client; a single one would mean that a side never reported.
    ExpectHandled(driver, run.resultCommand, 2);
    // At least one message for each of the leader's picks: after 7 picks, fewer than 7 accepted
    // messages fail the run.
    ExpectHandled(driver, md::CMD_SEND_CLIENT_BATTLE_MESSAGE, report.picks);
    Conclude(driver, report);
}

int PlayModes(const std::vector<std::string>& names, unsigned parallel, DriverOptions options) {
    std::vector<ModeRun> runs = AllRuns();
    const auto isWanted = [&](const ModeRun& run) {
        return names.empty() || std::ranges::count(names, EnumName(run.mode));
    };
    // Counted before rows with an unmet need are dropped. Of three modes asked for with one such,
    // the summary reads "2 of 3 finished" if the others succeed, and the command still exits with
    // success.
    const auto wanted = std::ranges::count_if(runs, isWanted);
    std::erase_if(runs, [&](const ModeRun& run) {
        if (isWanted(run) && !run.needs.empty()) fmt::print("{}: needs {}\n", run.mode, run.needs);
        return !isWanted(run) || !run.needs.empty();
    });

    const std::filesystem::path dataDir = options.dataDir;
    std::vector<std::function<Faults()>> jobs;
    for (const ModeRun& run : runs) {
        if (!dataDir.empty()) options.dataDir = dataDir / EnumName(run.mode);
        // Holds the row by reference, so the rows must not change from here on, and the options by
        // value, as the next turn of the loop overwrites the data folder.
        jobs.push_back([&run, options] {
            (run.mode == BattleMode::TeamElite ? PlayInTeam : PlayAlone)(run, options);
            return Faults();
        });
    }
    const std::vector<Faults> results = RunIsolated(jobs, parallel, kModeLimit);

    size_t errors = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        for (const std::string& fault : results[i]) fmt::print("{}: {}\n", runs[i].mode, fault);
        // Errors count lines while finished counts modes: if one mode of five has three faults, 4
        // of 5 finished with 3 errors.
        errors += results[i].size();
    }
    fmt::print("modes: {} of {} finished, {} errors\n", std::ranges::count_if(results, &Faults::empty), wanted, errors);
    return errors == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

Subcommand::Action Declare(CLI::App& parser) {
    const auto names = std::make_shared<std::vector<std::string>>();
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of one.
    const auto parallel = std::make_shared<unsigned>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> known;
    // Taken from the table with the same EnumName that PlayModes compares against, so a new row
    // can be asked for at once and a misspelt mode is refused while parsing.
    for (const ModeRun& run : AllRuns()) known.push_back(EnumName(run.mode));
    parser.add_option("MODE", *names, "Only these modes")->check(CLI::IsMember(known));
    parser.add_option("-j,--jobs", *parallel, "Modes played at once")->check(CLI::PositiveNumber);
    return [names, parallel](const DriverOptions& options) { return PlayModes(*names, *parallel, options); };
}

const Subcommand kModes("modes", "Start every battle mode from the lobby and play it to its end", Declare);

}  // namespace
}  // namespace wk::drive
