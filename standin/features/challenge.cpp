// The challenge tower: a few runs a day, each from just below the highest floor reached.

#include "standin/features/challenge.h"

#include <algorithm>
#include <optional>

#include "config/tables/challenge_mode.h"
#include "config/tables/global_base_config.h"
#include "standin/features/battle_monsters.h"
#include "standin/features/battles.h"
#include "standin/features/campaign.h"
#include "standin/features/leaderboards.h"

namespace wk::standin {
namespace {

constexpr int kOpeningLevelRow = 302;
constexpr int kRunPricesRow = 702;
constexpr int kRevivePriceRow = 703;
constexpr int kFreeRuns = 3;

struct ChallengeRecord {
    int floorsCleared = 0;
    WK_STATE(ChallengeRecord, floorsCleared)
};

struct ChallengeToday {
    int runs = 0;
    int bought = 0;
    WK_STATE(ChallengeToday, runs, bought)
};

/// Seeded players have climbed about half as far as their campaign.
int& FloorsCleared(Player& player) {
    int& cleared = player.State<ChallengeRecord>().floorsCleared;
    if (player.IsSeeded() && cleared == 0) cleared = player.Role().battlelevel() / 2 + 1;
    return cleared;
}

const ItemRows& RunPrices() { return Configs::GlobalBaseConfig().At(kRunPricesRow).IntSecondPara; }

int FloorReached(Player& player) {
    return std::min(player.State<ChallengeRecord>().floorsCleared + 1, Configs::ChallengeMode().Count());
}

/// The record is kept for ever, so every score is of period 0.
std::optional<ScoreIndex::Scored> ClearedOf(const ChallengeRecord& record, int64_t) {
    if (record.floorsCleared <= 0) return std::nullopt;
    return ScoreIndex::Scored{.score = record.floorsCleared};
}

/// Everyone's floors cleared, kept as they climb, so that no request opens every player to rank them.
const ScoreIndex& Climbers(Player& player) { return player.GetWorld().Scores<ChallengeRecord>(ClearedOf); }

std::optional<ScoreIndex::Scored> LiveCleared(Player& player) {
    const int cleared = FloorsCleared(player);
    return cleared > 0 ? std::optional(ScoreIndex::Scored{.score = cleared}) : std::nullopt;
}

int RankOf(Player& player) {
    const int cleared = FloorsCleared(player);
    if (cleared == 0) return 0;
    const auto isAhead = [cleared](Player* other) { return FloorsCleared(*other) > cleared; };
    // The index holds the asker's score as last committed, which this request has not changed: it is not above it.
    const int64_t ahead =
        Climbers(player).CountAbove({}, cleared) + std::ranges::count_if(player.GetWorld().SeededPlayers(), isAhead);
    return 1 + static_cast<int>(ahead);
}

/// What the floors from `first` to `last` pay, with one entry for each item.
ItemRows RewardsFor(Player& player, int first, int last, const ItemRows& extra = {}) {
    std::map<int, int> counts;
    const auto add = [&](const ItemRows& rows) {
        for (const auto& row : rows) counts[row[0]] += row[1];
    };
    add(extra);
    for (int floor = first; floor <= last; ++floor) {
        const auto& row = Found(Configs::ChallengeMode().Find(floor));
        add(row.VictoryReward);
        if (floor > player.State<ChallengeRecord>().floorsCleared) add(row.NewRecordReward);
    }
    ItemRows rewards;
    for (const auto& [item, count] : counts) rewards.push_back({item, count});
    return rewards;
}

void GetData(Player& player, const md::GetChallengeBattleData&, md::GetChallengeBattleDataRsp& response) {
    const ChallengeToday& today = player.Daily<ChallengeToday>();
    response.set_hadusecount(today.runs);
    response.set_maxcanusecount(kFreeRuns + today.bought);
    response.set_hadbuycount(today.bought);
    response.set_maxcanbuycount(RunPrices().Count());
    response.set_currentlevel(FloorReached(player));
    response.set_isopenresurrection(true);
    response.set_isviewchallengebattle(player.Read<Campaign>().hasSeenChallenge);
    response.set_rankidx(RankOf(player));
    response.set_refreshtime(player.GetClock().NextMidnight());
}

void BuyRun(Player& player, const md::BuyChallengeCount&, md::BuyChallengeCountRsp&) {
    int& bought = player.Daily<ChallengeToday>().bought;
    Require(bought < RunPrices().Count(), "今日购买次数已用完");
    player.Take({RunPrices()[bought++]});
}

void StartRun(Player& player, const md::StartChallengeBattle&, md::StartChallengeBattleRsp& response) {
    Require(player.Role().battlelevel() >= Configs::GlobalBaseConfig().At(kOpeningLevelRow).IntPara, "挑战尚未开启");
    ChallengeToday& today = player.Daily<ChallengeToday>();
    Require(today.runs++ < kFreeRuns + today.bought, "今日挑战次数已用完",
            Configs::ERROR_CODE_BATTLE_LEVEL_CHALLENGE_NO_ENOUGH);
    const int floor = std::max(FloorReached(player) - 1, 1);
    BeginBattle(player, BattleKind::Challenge, floor).stage = floor;
    *response.mutable_battlelinkdata() = LinkDataOf(player);
}

void ReportFloor(Player& player, const md::UpdateChallengeBattleMiniLevel& request,
                 md::UpdateChallengeBattleMiniLevelRsp& response) {
    response.set_level(request.level());
    RunningBattle& run = player.State<RunningBattle>();
    if (run.kind != BattleKind::Challenge) return;
    // A report refused while the server was busy is not sent again, and the next floor's report must not end the run
    // as a cheat: a later floor is taken, since the run pays only for the floors that its kills clear.
    Require(request.level() >= run.stage && request.level() <= Configs::ChallengeMode().Count(), "挑战数据异常",
            Configs::ERROR_CODE_BATTLE_CHEAT);
    run.stage = request.level();
    *response.mutable_totalrewardlist() = ToRewards(RewardsFor(player, run.level, run.stage - 1));
}

void Revive(Player& player, const md::ChallengeResurrection&, md::ChallengeResurrectionRsp&) {
    RunningBattle& run = player.State<RunningBattle>();
    Require(run.kind == BattleKind::Challenge && !std::exchange(run.revived, true), "本次挑战不能再复活");
    player.Take({Configs::GlobalBaseConfig().At(kRevivePriceRow).IntArrayPara});
}

/// The last floor, from the run's first up to `reported`, that its kills could have cleared: a floor needs them all.
int ClearedByKills(int first, int reported, int64_t killed) {
    int floor = first;
    for (; floor <= reported; ++floor) {
        killed -= FewestKillsToClear(floor);
        if (killed < 0) break;
    }
    return floor - 1;
}

/// The floors are those that the run has reported and its kills cleared, whatever its result says.
void EndRun(Player& player, const md::UpdateChallengeBattleResult& request,
            md::UpdateChallengeBattleResultRsp& response) {
    const bool won = request.result() != md::BATTLE_RESULT_FAIL;
    const EndedBattle run =
        EndBattle(player, BattleKind::Challenge, request.startlevel(), won, request.killmonstermap());
    const int cleared = ClearedByKills(run.level, won ? run.stage : run.stage - 1, run.killed);
    const bool fell = !won && !request.ismidquit();
    const ItemRows consolation = fell ? Found(Configs::ChallengeMode().Find(cleared + 1)).DefeatReward : ItemRows();
    *response.mutable_rewardlist() = player.Grant(RewardsFor(player, run.level, cleared, consolation));

    int& record = player.State<ChallengeRecord>().floorsCleared;
    response.set_isnewrecord(cleared > record);
    record = std::max(record, cleared);
}

}  // namespace

int& ChallengeFloorsCleared(Player& player) { return FloorsCleared(player); }

WK_STANDIN_FEATURE(Challenge) {
    routes.Handle<md::CMD_GET_CHALLENGE_BATTLE_DATA>(GetData);
    routes.Handle<md::CMD_VIEW_CHALLENGE_BATTLE>(
        [](Player& player, const auto&, auto&) { player.State<Campaign>().hasSeenChallenge = true; });
    routes.Handle<md::CMD_BUY_CHALLENGE_COUNT>(BuyRun);
    routes.Handle<md::CMD_START_CHALLENGE_BATTLE>(StartRun);
    routes.Handle<md::CMD_UPDATE_CHALLENGE_BATTLE_MINI_LEVEL>(ReportFloor);
    routes.Handle<md::CMD_CHALLENGE_RESURRECTION>(Revive);
    routes.Handle<md::CMD_UPDATE_CHALLENGE_BATTLE_RESULT>(EndRun);
    leaderboards::AddBoard(routes, md::LB_TYPE_RANK_CHALLENGE_LEVEL,
                           {.standings = [](Player& asker, const md::LBFilterParam&) {
                               return leaderboards::StandingsOf(asker, Climbers(asker), {}, LiveCleared);
                           }});
}

}  // namespace wk::standin
