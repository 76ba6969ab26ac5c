/*
 * Indexes the stored players for searches, nearest-player lists and score boards. Keep and Forget
 * are the only writers, and they change the listings, the name counts, the nearness maps and the
 * rankings together; the other methods only read. An index entry is found again through the values
 * in the player's listing, so a listing must never change without its entries. Bounds turns a
 * score range into ranking positions, on which the counting, paging and placing of players rest.
 */
#include "standin/directory.h"

#include <algorithm>
#include <limits>

#include "standin/player.h"
#include "standin/player_text.h"

namespace wk::standin {
namespace {

int64_t NearnessOf(const Directory::Listing& listing, Directory::Nearness nearness) {
    return nearness == Directory::Nearness::Level ? listing.level : listing.bestFightValue;
}

}  // namespace

void Directory::Keep(const std::string& uid, const Profile& profile) {
    const md::RoleInfo& role = profile.role;
    Listing listing{.name = role.rolename(),
                    .level = role.level(),
                    .battleLevel = role.battlelevel(),
                    .bestFightValue = role.bestfightvalue(),
                    .lvRankScore = role.lvrankscore(),
                    .region = role.region()};
    const auto found = byUid_.find(uid);
    const bool renamed = found == byUid_.end() || found->second.name != listing.name;
    // The key is worked out only for a new name: most commits change other fields.
    listing.nameKey = renamed ? NameKey(listing.name) : found->second.nameKey;
    // Nothing that is indexed has changed, so the sets and trees are left alone.
    if (!renamed && found->second == listing) return;
    // Must run while the old listing is still stored, since its values locate the old entries. It
    // also ends the life of `found`.
    Forget(uid);
    ++nameKeys_[listing.nameKey];
    for (std::size_t nearness = 0; nearness < kNearnesses; ++nearness)
        byNearness_[nearness][NearnessOf(listing, static_cast<Nearness>(nearness))].insert(uid);
    for (std::size_t score = 0; score < kScores; ++score) {
        if (const int64_t value = ScoreOf(listing, static_cast<Score>(score)); value > 0)
            rankings_[score].insert({.negated = -value, .uid = uid});
    }
    byUid_.emplace(uid, std::move(listing));
}

int64_t Directory::ScoreOf(const Listing& listing, Score score) {
    return score == Score::BattleLevel ? listing.battleLevel : listing.bestFightValue;
}

// The pointer is good until the player is next forgotten or kept with a change, as Keep replaces
// the whole listing.
const Directory::Listing* Directory::Find(const std::string& uid) const {
    const auto found = byUid_.find(uid);
    return found != byUid_.end() ? &found->second : nullptr;
}

void Directory::Forget(const std::string& uid) {
    const auto found = byUid_.find(uid);
    if (found == byUid_.end()) return;
    const Listing& entry = found->second;
    // A key goes when its count reaches 0, so a key that is present has at least one holder.
    if (const auto key = nameKeys_.find(entry.nameKey); --key->second == 0) nameKeys_.erase(key);
    for (std::size_t nearness = 0; nearness < kNearnesses; ++nearness) {
        auto& byValue = byNearness_[nearness];
        const auto value = byValue.find(NearnessOf(entry, static_cast<Nearness>(nearness)));
        if (value->second.erase(uid) && value->second.empty()) byValue.erase(value);
    }
    // A score of 0 was never ranked, so for it there is nothing to remove.
    for (std::size_t score = 0; score < kScores; ++score)
        rankings_[score].erase({.negated = -ScoreOf(entry, static_cast<Score>(score)), .uid = uid});
    // Comes last because `entry` refers into this element.
    byUid_.erase(found);
}

bool Directory::IsNameTaken(const std::string& nameKey, const std::string& uid) const {
    const auto key = nameKeys_.find(nameKey);
    if (key == nameKeys_.end()) return false;
    const auto own = byUid_.find(uid);
    const bool ownHoldsIt = own != byUid_.end() && own->second.nameKey == nameKey;
    // The player's own name does not count: with one holder, the player itself, 1 > 1 is false;
    // with two, 2 > 1 is true.
    return key->second > (ownHoldsIt ? 1 : 0);
}

// Walks all listings and compares the names byte by byte, so case matters; an empty keyword
// matches everyone.
void Directory::VisitNamed(const std::string& keyword, const Visit& visit) const {
    for (const auto& [uid, entry] : byUid_) {
        if ((uid == keyword || entry.name.find(keyword) != std::string::npos) && !visit(uid)) return;
    }
}

// Walks outwards from `value` in both directions. With players at 3, 5 and 8 and a value of 5, the
// distances are 2, 0 and 3, so the order is 5, 3, 8. The callback must not change the directory,
// as the walk holds iterators into its sets.
void Directory::VisitNearest(Nearness nearness, int64_t value, const Visit& visit) const {
    constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
    const std::set<std::string> none;
    const auto& byValue = byNearness_[static_cast<std::size_t>(nearness)];
    auto above = byValue.lower_bound(value);
    // `above` starts at the first value not below the target, and the reverse iterator at the one
    // just before it, so no value is visited twice.
    auto below = std::make_reverse_iterator(above);
    while (above != byValue.end() || below != byValue.rend()) {
        const int64_t upward = above != byValue.end() ? above->first - value : kNone;
        // A side that has run out counts as endlessly far, which leaves the turn to the other.
        const int64_t downward = below != byValue.rend() ? value - below->first : kNone;
        // The values as far below as above are one rank: their players are visited together, by uid.
        const auto& up = upward <= downward ? (above++)->second : none;
        const auto& down = downward <= upward ? (below++)->second : none;
        auto u = up.begin();
        auto d = down.begin();
        while (u != up.end() || d != down.end()) {
            // Merges two sorted sets, taking the smaller uid first.
            const bool fromUp = d == down.end() || (u != up.end() && *u < *d);
            if (!visit(fromUp ? *u++ : *d++)) return;
        }
    }
}

// Gives positions from `start` up to but not including `end`. With scores 90, 70, 70 and 40 and a
// range of 50 to 80, one key lies before -80 and three before -49, so the result is 1 and 3: two
// players.
std::pair<int64_t, int64_t> Directory::Bounds(Score score, ScoreRange range) const {
    const Ranking& ranking = rankings_[static_cast<std::size_t>(score)];
    const int64_t low = std::max<int64_t>(range.low, 1);
    if (range.high < low) return {0, 0};
    // The end is the first key past the lowest score kept.
    const auto start = static_cast<int64_t>(ranking.order_of_key(RankKey::First(-range.high)));
    const auto end = static_cast<int64_t>(ranking.order_of_key(RankKey::First(-low + 1)));
    return {start, end};
}

int64_t Directory::CountRanked(Score score, ScoreRange range) const {
    const auto [start, end] = Bounds(score, range);
    return end - start;
}

std::vector<std::string> Directory::Ranked(Score score, ScoreRange range, int64_t first, int64_t count) const {
    const Ranking& ranking = rankings_[static_cast<std::size_t>(score)];
    const auto [start, end] = Bounds(score, range);
    std::vector<std::string> uids;
    // `first` counts from the start of the range, not of the ranking, and a negative one is taken
    // as 0.
    for (int64_t at = start + std::max<int64_t>(first, 0); at < end && std::ssize(uids) < count; ++at)
        uids.push_back(ranking.find_by_order(static_cast<std::size_t>(at))->uid);
    return uids;
}

int64_t Directory::PlaceOf(Score score, ScoreRange range, const std::string& uid) const {
    const Listing* listing = Find(uid);
    const int64_t value = listing ? ScoreOf(*listing, score) : 0;
    // Turns away whoever Bounds would leave out, so the key looked up below is surely in the
    // ranking.
    if (value <= 0 || value < range.low || value > range.high) return 0;
    const int64_t start = Bounds(score, range).first;
    return static_cast<int64_t>(
               rankings_[static_cast<std::size_t>(score)].order_of_key({.negated = -value, .uid = uid})) -
           start + 1;
}

}  // namespace wk::standin
