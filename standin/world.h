#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "standin/clock.h"
#include "standin/database.h"
#include "standin/directory.h"
#include "standin/score_index.h"
#include "standin/state.h"

namespace wk::standin {

class Player;
class Routes;
struct Census;
struct Profile;

/// A notice on its way to a player.
struct Notice {
    std::string uid;
    int command;
    std::string body;
};

/// One transaction over all accounts. Nothing it changed is kept, or announced, unless it is committed.
class World {
public:
    /// States are found by owner and key, and also by views of the two, so that a look-up copies neither.
    using StateId = std::pair<std::string, std::string>;
    using StateIdView = std::pair<std::string_view, std::string_view>;
    struct StateIdHash {
        using is_transparent = void;
        std::size_t operator()(StateIdView id) const;
        std::size_t operator()(const StateId& id) const { return (*this)(StateIdView(id.first, id.second)); }
    };
    struct SameStateId {
        using is_transparent = void;
        bool operator()(StateIdView a, StateIdView b) const { return a == b; }
    };

    /// A stored value, decoded, as the last committed transaction left it, or as the open transaction that holds it
    /// is changing it. Only this process writes the database (its folder is locked), so a state found here need not
    /// be read and decoded again.
    struct Stored {
        std::type_index type;
        int64_t period = 0;
        std::string fingerprint;  ///< Of the value when it was stored, to tell cheaply whether it changed.
        std::unique_ptr<OpenState> state;
        /// The database holds no record of this period: the value is the fresh one, kept so that it is not looked
        /// for again.
        bool fresh = false;
        /// The transaction that holds it, by its serial, and whether that one opened it to change it; one that only
        /// read it left it as it was stored, so it is not compared at the commit.
        uint64_t heldBy = 0;
        bool mayChange = false;
    };
    using StoredStates = std::unordered_map<StateId, Stored, StateIdHash, SameStateId>;

    /// A feature's state of one type, ranked by what `score` makes of it and the period it was stored for; none leaves
    /// its owner unranked.
    struct ScoredState {
        using Score = std::function<ScoreIndex::Scores(const OpenState& state, int64_t period)>;
        Score score;
        ScoreIndex index{};
    };

    /// What outlives the transactions.
    struct Services {
        Database& database;
        const Routes& routes;
        const Clock& clock;
        std::string url;               ///< Of the login service.
        std::set<std::string> online;  ///< The uids that have a connection.
        /// By owner and key. A transaction changes what it opens in place; a refused one drops what it held.
        StoredStates stored{};
        uint64_t transactions = 0;  ///< Begun so far; a transaction's serial.
        /// The uids that have a stored profile: read from the database once, then kept by the commits.
        std::optional<std::set<std::string>> profileOwners{};
        uint64_t playersOpened = 0;  ///< By the transactions so far, each player once in each.
        /// Read from the stored profiles once, then kept by the commits.
        std::optional<Directory> directory{};
        /// By the key of the state scored: each read from the stored states once, then kept by the commits.
        std::unordered_map<std::string, ScoredState> scores{};
    };

    explicit World(Services& services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Clock& GetClock() const { return services_.clock; }
    const Routes& GetRoutes() const { return services_.routes; }
    const std::string& Url() const { return services_.url; }
    bool IsOnline(const std::string& uid) const { return services_.online.contains(uid); }

    /// Null when nobody has the uid.
    Player* FindPlayer(const std::string& uid);
    /// Everyone, the seeded players included, by uid.
    std::vector<Player*> Players();
    /// Those that have a connection, by uid: news for everyone online costs what they are, not what all are.
    std::vector<Player*> OnlinePlayers();
    /// How many players, the seeded ones included, were made on the server and not deleted.
    int64_t PlayersOn(int serverId);
    /// The seeded players, by uid, found without opening the others.
    std::vector<Player*> SeededPlayers();
    /// Every stored player's name and level, as last committed, to choose whom to open.
    const Directory& GetDirectory();
    /// What every stored player's state of type T scores, as last committed. The seeded players are
    /// left out: their scores are made up as they are opened, and they are few enough to open (`SeededPlayers`).
    template <class T>
    const ScoreIndex& Scores(std::optional<ScoreIndex::Scored> (*score)(const T& state, int64_t period)) {
        return ScoresOf<T>([score](const OpenState& state, int64_t period) {
            const auto scored = score(static_cast<const OpenStateOf<T>&>(state).value, period);
            return scored ? ScoreIndex::Scores{*scored} : ScoreIndex::Scores{};
        });
    }
    /// The same, for a state that scores under several keys at once, such as one for each round that it keeps.
    template <class T>
    const ScoreIndex& Scores(ScoreIndex::Scores (*score)(const T& state, int64_t period)) {
        return ScoresOf<T>([score](const OpenState& state, int64_t period) {
            return score(static_cast<const OpenStateOf<T>&>(state).value, period);
        });
    }
    /// Makes a role, lets `shape` change it, and publishes RoleCreated.
    Player& CreatePlayer(int channelId, int serverId, const std::function<void(Profile&)>& shape = {});
    /// Forgets everything that the player owns.
    void DeletePlayer(const std::string& uid);

    /// State that belongs to nobody, such as a leaderboard. `name` tells several of one type apart, such as guilds.
    template <class T>
    T& Shared(const std::string& name = {}) {
        return Open<T>("*" + name, 0);
    }
    /// The same, only to be read.
    template <class T>
    const T& ReadShared(const std::string& name = {}) {
        return Read<T>("*" + name, 0);
    }

    /// The state of an owner; it starts afresh when it was stored for another period.
    template <class T>
    T& Open(const std::string& owner, int64_t period) {
        Stored& entry = OpenEntry<T>(owner, period);
        entry.mayChange = true;
        return static_cast<OpenStateOf<T>&>(*entry.state).value;
    }
    /// The same, only to be read: a state that the transaction never opened to change is not compared at its commit.
    template <class T>
    const T& Read(const std::string& owner, int64_t period) {
        return static_cast<const OpenStateOf<T>&>(*OpenEntry<T>(owner, period).state).value;
    }

    void Queue(Notice notice) { notices_.push_back(std::move(notice)); }

    /// Stores what changed. Returns the notices to send: changed items and roles first, then those queued.
    std::vector<Notice> Commit();

private:
    /// Taken from every account once, in a database stored before the census was kept.
    Census& TakenCensus();
    /// The same, only to be read once taken.
    const Census& ReadCensus();
    static void Count(Census& census, Player& player, int64_t change);

    /// The index of the state of type T, read from the stored states at its first use.
    template <class T>
    const ScoreIndex& ScoresOf(ScoredState::Score score) {
        const auto [found, added] = services_.scores.try_emplace(T::kStateKey);
        if (added) {
            found->second.score = std::move(score);
            ReadScores(T::kStateKey, &MakeState<T>, found->second);
        }
        return found->second.index;
    }

    template <class T>
    Stored& OpenEntry(const std::string& owner, int64_t period) {
        return OpenEntry(owner, T::kStateKey, typeid(T), period, &MakeState<T>);
    }

    template <class T>
    static std::unique_ptr<OpenState> MakeState() {
        return std::make_unique<OpenStateOf<T>>();
    }
    Stored& OpenEntry(const std::string& owner, const char* key, std::type_index type, int64_t period,
                      std::unique_ptr<OpenState> (*make)());
    Stored& Hold(StoredStates::value_type& entry);
    void Renew(const std::string& owner, const char* key, Stored& entry, int64_t period,
               std::unique_ptr<OpenState> (*make)(), bool lookInDatabase);
    void Release();
    const std::set<std::string>& ProfileOwners();
    /// Tells the directory, if it has been read, what this transaction's commit changed.
    void KeepDirectory();
    void ReadScores(const char* key, std::unique_ptr<OpenState> (*make)(), ScoredState& scored);
    /// Tells the score indexes read so far what this transaction's commit changed.
    void KeepScores();
    Player& OpenPlayer(const std::string& uid);

    Services& services_;
    const uint64_t serial_;
    /// The states that this transaction holds, in the order it opened them.
    std::vector<StoredStates::value_type*> held_;
    std::map<std::string, std::unique_ptr<Player>> players_;
    std::set<std::string> deleted_;
    std::vector<Notice> notices_;
    bool committed_ = false;
};

}  // namespace wk::standin
