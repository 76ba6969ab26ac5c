/*
 * Holds each score twice, in a sorted ranking per key and in a list per player, and Keep and
 * Forget change both together. Scores are negated in the rankings so that ascending order puts the
 * best first.
 */
#include "standin/score_index.h"

#include <algorithm>

namespace wk::standin {

void ScoreIndex::Keep(const std::string& uid, Scores scores) {
    // The old scores must go first, while byUid_ still has the values needed to rebuild their
    // exact ranking entries.
    Forget(uid);
    if (scores.empty()) return;
    for (const Scored& scored : scores)
        rankings_[scored.key].insert({.negated = -scored.score, .tie = scored.since, .uid = uid});
    byUid_.emplace(uid, std::move(scores));
}

void ScoreIndex::Forget(const std::string& uid) {
    const auto found = byUid_.find(uid);
    if (found == byUid_.end()) return;
    for (const Scored& scored : found->second) {
        // Not compared with end: Keep ranked every score listed here, one to a key.
        const auto ranking = rankings_.find(scored.key);
        ranking->second.erase({.negated = -scored.score, .tie = scored.since, .uid = uid});
        // A period's ranking goes with its last player, so that past seasons' keys do not pile up.
        if (ranking->second.empty()) rankings_.erase(ranking);
    }
    byUid_.erase(found);
}

int64_t ScoreIndex::CountAbove(Key key, int64_t score) const {
    const auto ranking = rankings_.find(key);
    // First sorts before every entry of an equal score, so ties are not counted: among 90, 80 and
    // 80, one is above 80.
    return ranking == rankings_.end() ? 0 : static_cast<int64_t>(ranking->second.order_of_key(RankKey::First(-score)));
}

int64_t ScoreIndex::Best(Key key) const {
    const auto ranking = rankings_.find(key);
    // `begin` is valid because Forget removes a ranking once it is empty.
    return ranking == rankings_.end() ? 0 : -ranking->second.begin()->negated;
}

void ScoreIndex::VisitRanked(Key key, const Visit& visit) const {
    const auto ranking = rankings_.find(key);
    if (ranking == rankings_.end()) return;
    for (const RankKey& ranked : ranking->second)
        visit(ranked.uid, {.key = key, .score = -ranked.negated, .since = ranked.tie});
}

const ScoreIndex::Scored* ScoreIndex::Find(const std::string& uid, Key key) const {
    const auto found = byUid_.find(uid);
    if (found == byUid_.end()) return nullptr;
    const auto scored = std::ranges::find(found->second, key, &Scored::key);
    // Points into the player's stored list, so it holds only until that player's next Keep or
    // Forget.
    return scored == found->second.end() ? nullptr : &*scored;
}

}  // namespace wk::standin
