#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wk::standin {

/// Players by their score negated, then by what breaks a tie, the lowest first, then uid: the first is the best.
struct RankKey {
    int64_t negated = 0;
    int64_t tie = 0;
    std::string uid;

    /// The first key of a negated score, before any tie or uid.
    static RankKey First(int64_t negated) { return {.negated = negated, .tie = INT64_MIN}; }
    auto operator<=>(const RankKey&) const = default;
};
/// It counts what comes before a key in logarithmic time.
using Ranking = __gnu_pbds::tree<RankKey, __gnu_pbds::null_type, std::less<RankKey>, __gnu_pbds::rb_tree_tag,
                                 __gnu_pbds::tree_order_statistics_node_update>;

/// The scores that each stored player holds in a feature's state, kept beside the store as the commits change that
/// state, so that a board or a place among all players reads it and opens none of them. Scores are ranked within a
/// period and a group, such as a season and a tier: most states score one at a time, so a new period's replaces the
/// last, and a period gone by is simply never asked for again; a state that keeps several rounds scores each under its
/// own key. It holds what was last committed.
class ScoreIndex {
public:
    struct Key {
        int64_t period = 0;
        int64_t group = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Scored {
        Key key;
        int64_t score = 0;
        /// Of one score, the lowest stands first, for a board that breaks a tie by it, such as when it was reached.
        int64_t since = 0;
    };
    using Visit = std::function<void(const std::string& uid, const Scored& scored)>;

    using Scores = std::vector<Scored>;

    /// Takes what the player's state now scores, one score to a key; none takes the player off every ranking.
    void Keep(const std::string& uid, Scores scores);
    void Forget(const std::string& uid);

    /// How many of the key score more than `score`.
    int64_t CountAbove(Key key, int64_t score) const;
    /// The highest score of the key, 0 for none.
    int64_t Best(Key key) const;
    /// Every score of the key, the highest first, and of one score by `since` and then by uid.
    void VisitRanked(Key key, const Visit& visit) const;
    /// What the player scores under the key as last committed; null when it is not on its ranking.
    const Scored* Find(const std::string& uid, Key key) const;

private:
    std::map<Key, Ranking> rankings_;
    std::unordered_map<std::string, Scores> byUid_;
};

}  // namespace wk::standin
