#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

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
    /// Every player, nearest in level first, and those equally near by uid.
    void VisitNearestInLevel(int level, const Visit& visit) const;

private:
    std::map<std::string, Listing> byUid_;
    std::map<int, std::set<std::string>> byLevel_;
    /// How many players hold a name of each key.
    std::unordered_map<std::string, int> nameKeys_;
};

}  // namespace wk::standin
