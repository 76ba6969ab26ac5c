#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "proto/ranking/ctl_leaderboard.pb.h"
#include "standin/player.h"
#include "standin/routes.h"
#include "standin/score_index.h"

/// Every ranked board is served by one command; each feature adds the boards whose scores it keeps.
namespace wk::standin::leaderboards {

/// One player's place-worthy value on a board. By uid: a board's players are opened only for the rows it shows.
struct Standing {
    std::string uid;
    int64_t score = 0;
    int32_t intParam = 0;
};

/// A board: who stands on it for a request's filter, in any order, and when it is settled (0 for never).
struct Board {
    std::function<std::vector<Standing>(Player& asker, const md::LBFilterParam& filter)> standings;
    std::function<int64_t(Player& asker, const md::LBFilterParam& filter)> summaryTime;
    /// Ties keep the order of `standings`; set for boards where less is better.
    bool ascending = false;
    /// Set for a board of a role's score that the directory ranks: seen from the whole country, it is paged there,
    /// and `standings`, which must agree, serves a region.
    std::optional<Directory::Score> rankedBy;
    /// The scores that a filter keeps on a board the directory ranks.
    std::function<Directory::ScoreRange(const md::LBFilterParam& filter)> rangeOf = [](const md::LBFilterParam&) {
        return Directory::ScoreRange{};
    };
};

/// A player's live score as its index would keep it (the key aside), none to leave the player off.
using LiveScore = std::function<std::optional<ScoreIndex::Scored>(Player& player)>;
/// Whether a player that the index holds stands on the board, for a board whose group another state decides.
using IndexedKept = std::function<bool(const std::string& uid)>;
/// The standings of one key of a score index, the highest first, and of one score by `since` and then by uid. The
/// seeded players, whom the index leaves out, and the asker, whose request may have changed its score, are scored live.
std::vector<Standing> StandingsOf(Player& asker, const ScoreIndex& index, ScoreIndex::Key key, const LiveScore& live,
                                  const IndexedKept& kept = {});

/// Called from a feature's routes block: answers the board's requests. A type has one board.
void AddBoard(Routes& routes, md::LB_TYPE type, Board board);

/// The standings of a board as the asker's scope sees them, best first; empty for a type without a board.
std::vector<Standing> Ranked(Player& asker, md::LB_TYPE type, const md::LBFilterParam& filter = {});
/// 0 when the player is not on the list.
int PlaceOf(const Player& player, const std::vector<Standing>& ranked);

/// Whether a prize band's ranks ([first, last], or one rank alone) hold the place.
template <class Band>
bool BandHolds(const Band& band, int place) {
    const int first = band.RankingList.ValueOr(0, 0);
    const int last = band.RankingList.ValueOr(1, -1);
    return place == first || (last >= first && place >= first && place <= last);
}

}  // namespace wk::standin::leaderboards
