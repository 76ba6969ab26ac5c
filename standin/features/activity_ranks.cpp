// The activity leaderboard: one board per rank id, each scored by the activity that owns it, and the prizes of its
// places when a round ends.

#include "standin/features/activity_ranks.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "config/tables/activity.h"
#include "config/tables/activity_rank.h"
#include "config/tables/explore_reward.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/leaderboards.h"
#include "standin/features/mail.h"

namespace wk::standin::activity_ranks {
namespace {

/// One seeded player in this many stays off each board.
constexpr uint64_t kSeededOffOneIn = 4;
constexpr const char* kPrizeMailTitle = "活动排行奖励";

struct BoardRule {
    Score score;
    Period period = Period::ActivityRound;
    /// Whether the rank id has prize bands, so that its rounds are settled.
    bool pays = false;
};

std::map<int, BoardRule>& Boards() {
    static std::map<int, BoardRule> boards;
    return boards;
}

/// A player's latest score on a paying board, in the round it was made in.
struct RoundScore {
    int64_t round = 0;
    int64_t score = 0;
    WK_STATE(RoundScore, round, score)
};

/// By rank id: what has still to be settled. A record leaves when its round is paid, so each round pays once.
struct ActivityBoardScores {
    std::map<int, RoundScore> boards;
    WK_STATE(ActivityBoardScores, boards)
};

/// The final scores of one board's round, by uid, of the players whose round has been settled.
struct ActivityBoardFinals {
    std::map<std::string, int64_t> scores;
    WK_STATE(ActivityBoardFinals, scores)
};

/// FNV-1a: the same on every run and platform.
uint64_t StableHash(std::string_view text, int salt) {
    uint64_t hash = 1469598103934665603ull ^ static_cast<uint64_t>(salt);
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

std::vector<leaderboards::Standing> StandingsOf(Player& asker, const md::LBFilterParam& filter) {
    std::vector<leaderboards::Standing> standings;
    const auto board = Boards().find(filter.intparam());
    if (board == Boards().end()) return standings;
    for (Player* other : asker.GetWorld().Players()) {
        if (const int64_t value = board->second.score(*other); value > 0) standings.push_back({other->Uid(), value});
    }
    return standings;
}

// ---- Prizes

/// The bands as the client's prize preview reads them: the maze's from its exploration table, the others' from the
/// activity table; a band without rewards pays nothing.
template <class Table>
const ItemRows* BandOf(const Table& table, int rankId, int place) {
    const auto* band = table.FindIf([&](const auto& row) {
        return row.ActId == rankId && !row.RankingList.empty() && leaderboards::BandHolds(row, place);
    });
    return band && !band->Reward.empty() ? &band->Reward : nullptr;
}

const ItemRows* PrizeOf(int rankId, int place) {
    if (const ItemRows* prize = BandOf(Configs::ActivityRank(), rankId, place)) return prize;
    return BandOf(Configs::ExploreReward(), rankId, place);
}

bool HasBands(int rankId) {
    const auto ofBoard = [rankId](const auto& row) { return row.ActId == rankId; };
    return Configs::ActivityRank().FindIf(ofBoard) || Configs::ExploreReward().FindIf(ofBoard);
}

/// The start of the board's running round for the player; none while its activity does not run.
std::optional<int64_t> RoundOf(Player& player, int rankId, Period period) {
    const auto* row = Configs::Activity().Find(rankId);
    const auto round = row ? activities::CurrentRound(player, *row) : std::nullopt;
    if (!round) return std::nullopt;
    if (period == Period::Day) return std::max(round->start, Clock::StartOfDay(player.GetClock().Today()));
    return round->start;
}

std::string FinalsKey(int rankId, int64_t round) { return fmt::format("activity-board:{}:{}", rankId, round); }

/// A player's score at the end of the round: a seeded player's stands still; a real one's is its settled final or
/// the record it left in that round.
int64_t FinalScore(Player& player, int rankId, int64_t round, const ActivityBoardFinals& finals) {
    if (player.IsSeeded()) return Boards().at(rankId).score(player);
    if (const auto final = finals.scores.find(player.Uid()); final != finals.scores.end()) return final->second;
    const auto& records = player.Read<ActivityBoardScores>().boards;
    const auto record = records.find(rankId);
    return record != records.end() && record->second.round == round ? record->second.score : 0;
}

/// The place on the round's board at its end, ordered as the board is while it runs; 0 off it.
int FinalPlace(Player& player, int rankId, int64_t round, const ActivityBoardFinals& finals) {
    std::vector<leaderboards::Standing> ranked;
    for (Player* other : player.GetWorld().Players()) {
        if (const int64_t score = FinalScore(*other, rankId, round, finals); score > 0)
            ranked.push_back({other->Uid(), score});
    }
    std::ranges::stable_sort(ranked, std::greater{}, &leaderboards::Standing::score);
    return leaderboards::PlaceOf(player, ranked);
}

void Pay(Player& player, int rankId, const RoundScore& final) {
    ActivityBoardFinals& finals = player.GetWorld().Shared<ActivityBoardFinals>(FinalsKey(rankId, final.round));
    finals.scores[player.Uid()] = final.score;
    const int place = FinalPlace(player, rankId, final.round, finals);
    const ItemRows* prize = place > 0 ? PrizeOf(rankId, place) : nullptr;
    if (!prize) return;
    const auto* row = Configs::Activity().Find(rankId);
    SendMail(player, kPrizeMailTitle, fmt::format("{}第{}名", row ? row->PageName : "", place), *prize);
}

/// Before a request: every round that has ended since the player's last score on it is settled, once.
void SettleEnded(Player& player, const TimePassed&) {
    if (player.IsSeeded()) return;
    std::vector<std::pair<int, RoundScore>> ended;
    for (const auto& [rankId, record] : player.Read<ActivityBoardScores>().boards) {
        const auto board = Boards().find(rankId);
        if (board == Boards().end()) continue;
        const auto running = RoundOf(player, rankId, board->second.period);
        if (!running || *running > record.round) ended.emplace_back(rankId, record);
    }
    if (ended.empty()) return;
    auto& records = player.State<ActivityBoardScores>().boards;
    for (const auto& [rankId, record] : ended) {
        records.erase(rankId);
        Pay(player, rankId, record);
    }
}

/// After a request: the player's score on each paying board, as the round's board now shows it.
void RecordScores(Player& player, const RequestHandled&) {
    if (player.IsSeeded()) return;
    for (const auto& [rankId, board] : Boards()) {
        if (!board.pays) continue;
        const auto round = RoundOf(player, rankId, board.period);
        if (!round) continue;
        const int64_t score = board.score(player);
        const auto& records = player.Read<ActivityBoardScores>().boards;
        const auto record = records.find(rankId);
        const bool same = record != records.end() && record->second.round == *round;
        if (score > 0 && !(same && record->second.score == score)) {
            player.State<ActivityBoardScores>().boards[rankId] = {.round = *round, .score = score};
        } else if (score <= 0 && same) {
            player.State<ActivityBoardScores>().boards.erase(rankId);
        }
    }
}

}  // namespace

void Add(int rankId, Score score, Period period) {
    Boards()[rankId] = {.score = std::move(score), .period = period, .pays = HasBands(rankId)};
}

int64_t SeededScore(const Player& player, int rankId, int64_t most) {
    if (!player.IsSeeded() || most < 1) return 0;
    const uint64_t hash = StableHash(player.Uid(), rankId);
    if (hash % kSeededOffOneIn == 0) return 0;
    return 1 + static_cast<int64_t>((hash / kSeededOffOneIn) % static_cast<uint64_t>(most));
}

}  // namespace wk::standin::activity_ranks

namespace wk::standin {

WK_STANDIN_FEATURE(ActivityRanks) {
    leaderboards::AddBoard(routes, md::LB_TYPE_RANK_ACTIVITY, {.standings = activity_ranks::StandingsOf});
    routes.On<TimePassed>(activity_ranks::SettleEnded);
    routes.On<RequestHandled>(activity_ranks::RecordScores);
}

}  // namespace wk::standin
