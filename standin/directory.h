#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "standin/score_index.h"

namespace wk::standin {

struct Profile;

/// The few fields of every stored player that the lists pick by, kept beside the store as each commit changes a
/// profile, so that a request choosing among all players reads these and opens only the players it picks. It holds
/// what was last committed.
class Directory {
public:
    /// Whether to look on: false stops a walk.
    using Visit = std::function<bool(const std::string& uid)>;

    /// What the lists and the boards that the role alone decides need of a player.
    struct Listing {
        std::string name;
        std::string nameKey;
        int level = 0;
        int battleLevel = 0;
        int64_t bestFightValue = 0;
        int lvRankScore = 0;
        int region = 0;

        bool operator==(const Listing&) const = default;
    };

    /// The scores of the role that are ranked as they change, so that a board of one pages it without a sort.
    enum class Score { BattleLevel, BestFightValue };
    static constexpr std::size_t kScores = 2;
    static int64_t ScoreOf(const Listing& listing, Score score);
    /// Scores from `low` to `high`, both kept; only a score above 0 is ranked.
    struct ScoreRange {
        int64_t low = 1;
        int64_t high = INT64_MAX;
    };

    /// Takes what the profile now says of its player: a new one, a new name or a new level.
    void Keep(const std::string& uid, const Profile& profile);
    void Forget(const std::string& uid);

    /// Whether a player other than `uid` holds a name of this key (`NameKey`).
    bool IsNameTaken(const std::string& nameKey, const std::string& uid) const;
    /// Every player, by uid.
    const std::map<std::string, Listing>& All() const { return byUid_; }
    /// Null for a uid that nobody has.
    const Listing* Find(const std::string& uid) const;
    /// The players whose uid is `keyword` or whose name holds it, by uid.
    void VisitNamed(const std::string& keyword, const Visit& visit) const;
    /// What the lists that show the nearest players first measure nearness by.
    enum class Nearness { Level, FightValue };
    static constexpr std::size_t kNearnesses = 2;
    /// Every player, the nearest to `value` first, and those equally near by uid.
    void VisitNearest(Nearness nearness, int64_t value, const Visit& visit) const;

    /// How many players have a score in the range.
    int64_t CountRanked(Score score, ScoreRange range) const;
    /// Those of them from the `first`, at most `count`: the highest score first, and of one score by uid.
    std::vector<std::string> Ranked(Score score, ScoreRange range, int64_t first, int64_t count) const;
    /// The player's place among them, from 1; 0 when it is not among them.
    int64_t PlaceOf(Score score, ScoreRange range, const std::string& uid) const;

private:
    /// Where the range starts and ends in the ranking.
    std::pair<int64_t, int64_t> Bounds(Score score, ScoreRange range) const;

    std::map<std::string, Listing> byUid_;
    /// By level and by fight value, the players of each value.
    std::array<std::map<int64_t, std::set<std::string>>, kNearnesses> byNearness_;
    /// How many players hold a name of each key.
    std::unordered_map<std::string, int> nameKeys_;
    std::array<Ranking, kScores> rankings_;
};

}  // namespace wk::standin
