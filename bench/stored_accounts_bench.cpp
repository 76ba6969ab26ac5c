#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/error.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/clan/ctl_clan.pb.h"
#include "proto/instance/ctl_world_boss.pb.h"
#include "proto/map.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "proto/ranking/ctl_competition.pb.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "proto/social/ctl_custom_team.pb.h"
#include "proto/social/ctl_friend.pb.h"
#include "standin/features/challenge.h"
#include "standin/features/competition.h"
#include "standin/features/instance_battles.h"
#include "standin/features/scored_battles.h"
#include "standin/player.h"
#include "tests/standin/wire_client.h"

namespace wk::standin {
namespace {

constexpr int kRequestsMeasured = 20;
constexpr int kLeaderboardPageSize = 20;
constexpr int kModelLevel = 5;
constexpr int kModelStars = 3;
constexpr int64_t kModelDamage = 1'000'000;
constexpr int kCommonMonster = 1001;
constexpr int kModelKills = 100;

md::GetFriendList FriendList(md::FRIEND_LIST_TYPE type, const std::string& keyword = {}) {
    md::GetFriendList request;
    request.set_listtype(type);
    request.set_keyword(keyword);
    request.mutable_paginate()->set_page(1);
    request.mutable_paginate()->set_pagesize(kLeaderboardPageSize);
    return request;
}

/// A level's kills of common monsters, as the points competitions count them.
md::CompetitionStatData Kills(int count) {
    md::CompetitionStatData kills;
    MapPut(kills.mutable_killmonstermap(), kCommonMonster, count);
    return kills;
}

/// A stand-in whose store holds as many accounts as asked, copies of one new account, and a player of its own logged
/// in among them. The copies are written straight into the database, since making each through the game's rules
/// would take as long as what is measured, many times over.
class StoredAccounts {
public:
    explicit StoredAccounts(int64_t accounts)
        : dir_(std::filesystem::temp_directory_path() / fmt::format("wallkeep-stored-{}", accounts)) {
        std::filesystem::remove_all(dir_);
        std::string model;
        {
            Server maker(Server::Options{.dataDir = dir_});
            model = WireClient(maker, "model").login.uid();
            // So that every copy stands on the campaign's board, the challenge tower's, the ruins' and the world
            // boss's lowest tier of the day, and has points in the running rounds of the points competitions that count
            // kills.
            maker.EditPlayer([](Player& player) {
                player.Role().set_level(kModelLevel);
                player.Role().set_battlelevel(kModelLevel);
                ChallengeFloorsCleared(player) = kModelLevel;
                trials::RecordWins(player, md::InstanceTypeRuinsSystem, kModelLevel, kModelStars);
                world_boss::SignUp(player);
                world_boss::RecordFight(player, kModelDamage);
                competition::CreditLevel(player, Kills(kModelKills));
            });
        }
        Copy(model, accounts - 1);
        server_.emplace(Server::Options{.dataDir = dir_});
        const auto start = std::chrono::steady_clock::now();
        asker_.emplace(*server_, "asker");
        firstLoginMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Below every copy, so that the asker's place in the tower, on the world boss's board and in the points
        // competitions counts them all.
        server_->EditPlayer([](Player& player) {
            ChallengeFloorsCleared(player) = 1;
            world_boss::SignUp(player);
            world_boss::RecordFight(player, 1);
            competition::CreditLevel(player, Kills(1));
        });
    }
    ~StoredAccounts() {
        asker_.reset();
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    StoredAccounts(const StoredAccounts&) = delete;
    StoredAccounts& operator=(const StoredAccounts&) = delete;

    Server& GetServer() { return *server_; }
    WireClient& Asker() { return *asker_; }
    /// The first login after the start, a new account's, whose rules for a new role read what the lists need of every
    /// stored account, once.
    double FirstLoginMs() const { return firstLoginMs_; }

private:
    /// Every record of the model again under `copies` new owners, in one statement.
    void Copy(const std::string& model, int64_t copies) {
        sqlite3* db = nullptr;
        const std::string file = (dir_ / "accounts.sqlite").string();
        const std::string sql = fmt::format(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {0}) "
            "INSERT INTO record SELECT printf('%s%07d', owner, i), key, period, value FROM record, n "
            "WHERE owner = '{1}'",
            copies, model);
        const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        const std::string failure = ok ? "" : sqlite3_errmsg(db);
        sqlite3_close(db);
        if (!ok) throw Error("could not copy the model account: " + failure);
    }

    std::filesystem::path dir_;
    std::optional<Server> server_;
    std::optional<WireClient> asker_;
    double firstLoginMs_ = 0;
};

/// One store at a time, the disk being shared: a new size replaces the last.
StoredAccounts& StoreOf(int64_t accounts) {
    static int64_t held = 0;
    static std::unique_ptr<StoredAccounts> store;
    if (held != accounts) {
        Io::SetLockstep(true);
        store.reset();
        store = std::make_unique<StoredAccounts>(accounts);
        held = accounts;
    }
    return *store;
}

void CountSocketTime(benchmark::State& state, const Server& server, double before) {
    state.counters["socket_ms"] =
        benchmark::Counter(server.ProcessorMilliseconds() - before, benchmark::Counter::kAvgIterations);
}

/// One request of the asker's, made anew for each iteration by `make`.
template <md::CMD kId, class Make>
void Ask(benchmark::State& state, Make make) {
    StoredAccounts& store = StoreOf(state.range(0));
    const double before = store.GetServer().ProcessorMilliseconds();
    int round = 0;
    for (auto _ : state) {
        store.Asker().Call<kId>(make(round++));
        if (store.Asker().status != 0) state.SkipWithError(store.Asker().refusal.c_str());
    }
    CountSocketTime(state, store.GetServer(), before);
}

/// The account is made before the measure, so each login measured finds it.
void StoredReturningLogIn(benchmark::State& state) {
    StoredAccounts& store = StoreOf(state.range(0));
    const WireClient made(store.GetServer(), "returning");
    const double before = store.GetServer().ProcessorMilliseconds();
    for (auto _ : state) {
        if (WireClient(store.GetServer(), "returning").status != 0) state.SkipWithError("the login was refused");
    }
    CountSocketTime(state, store.GetServer(), before);
}

/// A new device each time: the role is made, and the rules for a new role run.
void StoredNewAccountLogIn(benchmark::State& state) {
    StoredAccounts& store = StoreOf(state.range(0));
    state.counters["first_ms"] = store.FirstLoginMs();
    const double before = store.GetServer().ProcessorMilliseconds();
    int round = 0;
    for (auto _ : state) {
        const WireClient newcomer(store.GetServer(), fmt::format("newcomer{}-{}", state.range(0), round++));
        if (newcomer.status != 0) state.SkipWithError("the login was refused");
    }
    CountSocketTime(state, store.GetServer(), before);
}

void StoredFriendRecommendations(benchmark::State& state) {
    Ask<md::CMD_GET_FRIEND_LIST>(state, [](int) { return FriendList(md::FRIEND_LIST_INTEREST); });
}

/// A name that nobody holds, so that the search looks as far as it can.
void StoredFriendSearch(benchmark::State& state) {
    Ask<md::CMD_GET_FRIEND_LIST>(state, [](int) { return FriendList(md::FRIEND_LIST_ROUND, "无人之名"); });
}

void StoredTeamRecommendations(benchmark::State& state) {
    Ask<md::CMD_GET_RECOMMEND_PLAYER>(state, [](int) {
        md::GetRecommendPlayer request;
        request.set_battlelevel(1);
        return request;
    });
}

void StoredGuildList(benchmark::State& state) {
    Ask<md::CMD_SEARCH_CLAN>(state, [](int) { return md::SearchClan(); });
}

/// The first page of a board, of the group that the filter names.
void AskBoard(benchmark::State& state, md::LB_TYPE type, const std::string& group = {}) {
    Ask<md::CMD_GET_LEADER_BOARD_DATA>(state, [type, group](int) {
        md::GetLeaderBoardData request;
        request.set_lbtype(type);
        request.mutable_filterparam()->set_stringparam(group);
        request.mutable_paginate()->set_page(1);
        request.mutable_paginate()->set_pagesize(kLeaderboardPageSize);
        return request;
    });
}

void StoredLeaderboard(benchmark::State& state) { AskBoard(state, md::LB_TYPE_RANK_BATTLE_LEVEL); }
void StoredArenaBoard(benchmark::State& state) { AskBoard(state, md::LB_TYPE_RANK_ARENA); }
void StoredChallengeBoard(benchmark::State& state) { AskBoard(state, md::LB_TYPE_RANK_CHALLENGE_LEVEL); }
void StoredRuinsBoard(benchmark::State& state) { AskBoard(state, md::LB_TYPE_RANK_RUIN_INSTANCE); }
void StoredWorldBossBoard(benchmark::State& state) { AskBoard(state, md::LB_TYPE_RANK_WORLD_BOSS); }

/// The points competitions, each round with the asker's place in it, and the board of the first whose points are kills.
void StoredCompetitionData(benchmark::State& state) {
    Ask<md::CMD_GET_COMPETITION_DATA>(state, [](int) { return md::GetCompetitionData(); });
}
void StoredCompetitionBoard(benchmark::State& state) {
    WireClient& asker = StoreOf(state.range(0)).Asker();
    const auto data = asker.Call<md::CMD_GET_COMPETITION_DATA>(md::GetCompetitionData());
    const auto kills = std::ranges::find(data.list(), md::COMPETITION_TYPE_SCORE, &md::CompetitionClientData::type);
    if (kills == data.list().end()) return state.SkipWithError("no competition counts kills");
    AskBoard(state, md::LB_TYPE_RANK_COMPETITION, kills->competitionlevelgroupid());
}

/// The three windows of the battle tab that show a place or a best among all players.
void StoredArenaData(benchmark::State& state) {
    Ask<md::CMD_GET_ARENA_DATA>(state, [](int) { return md::GetArenaData(); });
}
void StoredChallengeData(benchmark::State& state) {
    Ask<md::CMD_GET_CHALLENGE_BATTLE_DATA>(state, [](int) { return md::GetChallengeBattleData(); });
}
void StoredWorldBossData(benchmark::State& state) {
    Ask<md::CMD_GET_WORLD_BOSS_DATA>(state, [](int) { return md::GetWorldBossData(); });
}

void StoredRename(benchmark::State& state) {
    Ask<md::CMD_UPDATE_ROLE>(state, [](int round) {
        md::UpdateRole request;
        request.mutable_roleinfo()->set_rolename(fmt::format("新名{}", round));
        return request;
    });
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(1'000)->Arg(10'000)->Arg(100'000)->Iterations(kRequestsMeasured)->Unit(benchmark::kMillisecond);
}
BENCHMARK(StoredReturningLogIn)->Apply(Sizes);
BENCHMARK(StoredNewAccountLogIn)->Apply(Sizes);
BENCHMARK(StoredFriendRecommendations)->Apply(Sizes);
BENCHMARK(StoredFriendSearch)->Apply(Sizes);
BENCHMARK(StoredTeamRecommendations)->Apply(Sizes);
BENCHMARK(StoredGuildList)->Apply(Sizes);
BENCHMARK(StoredLeaderboard)->Apply(Sizes);
BENCHMARK(StoredRename)->Apply(Sizes);
BENCHMARK(StoredArenaBoard)->Apply(Sizes);
BENCHMARK(StoredChallengeBoard)->Apply(Sizes);
BENCHMARK(StoredRuinsBoard)->Apply(Sizes);
BENCHMARK(StoredWorldBossBoard)->Apply(Sizes);
BENCHMARK(StoredArenaData)->Apply(Sizes);
BENCHMARK(StoredChallengeData)->Apply(Sizes);
BENCHMARK(StoredWorldBossData)->Apply(Sizes);
BENCHMARK(StoredCompetitionBoard)->Apply(Sizes);
BENCHMARK(StoredCompetitionData)->Apply(Sizes);

}  // namespace
}  // namespace wk::standin
