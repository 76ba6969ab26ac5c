// The activity leaderboard: one board per rank id, each scored by the activity that owns it.

#include "standin/features/activity_ranks.h"

#include <map>
#include <string>

#include "standin/feature.h"
#include "standin/features/leaderboards.h"

namespace wk::standin::activity_ranks {
namespace {

/// One seeded player in this many stays off each board.
constexpr uint64_t kSeededOffOneIn = 4;

std::map<int, Score>& Scores() {
    static std::map<int, Score> scores;
    return scores;
}

/// FNV-1a: the same on every run and platform.
uint64_t StableHash(std::string_view text, int salt) {
    uint64_t hash = 1469598103934665603ull ^ static_cast<uint64_t>(salt);
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

std::vector<leaderboards::Standing> StandingsOf(Player& asker, const md::LBFilterParam& filter) {
    std::vector<leaderboards::Standing> standings;
    const auto score = Scores().find(filter.intparam());
    if (score == Scores().end()) return standings;
    for (Player* other : asker.GetWorld().Players()) {
        if (const int64_t value = score->second(*other); value > 0) standings.push_back({other, value});
    }
    return standings;
}

}  // namespace

void Add(int rankId, Score score) { Scores()[rankId] = std::move(score); }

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
}

}  // namespace wk::standin
