/*
 * Runs one transaction over the stored states, with decoded copies kept in `Services` from one
 * transaction to the next. `OpenEntry` finds or decodes a state and `Hold` lists it as in use.
 * `Commit` writes those whose fingerprint has changed, brings the directory and the score indexes
 * up to date and releases the entries. A world destroyed without a commit rolls the database back
 * and drops the copies it may have changed. Creation and deletion also keep a census, which
 * answers who is on which server.
 */
#include "standin/world.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "engine/base/error.h"
#include "standin/events.h"
#include "standin/player.h"

namespace wk::standin {
namespace {

// The client reads a uid as the channel number plus 100, followed by base-36 digits.
constexpr int kUidChannelOffset = 100;
// Starting here gives at least five base-36 digits, which the default role name relies on when it
// takes the last three.
constexpr int64_t kFirstUidNumber = 2'000'000;
/// The decoded states kept between transactions are dropped past this many, and decoded again as they are opened.
constexpr std::size_t kMostStatesKept = 50'000;
/// Mixes the hash of a state's key into that of its owner.
constexpr std::size_t kHashSpread = 0x9e3779b97f4a7c15;

// The count is stored, so a number is not issued again after a restart or once its player is
// deleted.
struct UidCounter {
    int64_t issued = 0;
    WK_STATE(UidCounter, issued)
};

// Puts the lowest digit in first and each higher one before it: 37 gives "1", then "11". Zero
// would give an empty string.
std::string Base36(int64_t number) {
    std::string digits;
    for (; number > 0; number /= 36) digits.insert(0, 1, "0123456789abcdefghijklmnopqrstuvwxyz"[number % 36]);
    return digits;
}

}  // namespace

/// Who is where, kept by every creation and deletion so that no request opens every account to find out.
struct Census {
    bool taken = false;  ///< False in a database stored before the census was kept: it is taken once, then kept.
    std::map<int, int64_t> byServer;
    std::set<std::string> seeded;
    WK_STATE(Census, taken, byServer, seeded)
};

// The owner's hash is shifted into the sum, so swapping owner and key normally gives another hash,
// which a plain xor of the two would not.
std::size_t World::StateIdHash::operator()(StateIdView id) const {
    const std::size_t owner = std::hash<std::string_view>{}(id.first);
    return owner ^ (std::hash<std::string_view>{}(id.second) + kHashSpread + (owner << 6) + (owner >> 2));
}

// The serial marks the entries this transaction holds; a `heldBy` of 0 means that none does.
World::World(Services& services) : services_(services), serial_(++services.transactions) { services_.database.Begin(); }

World::~World() {
    if (committed_) return;
    services_.database.Rollback();
    // What it opened to change may have been changed in place, so it is read from the database again; what it only
    // read is as it was stored.
    for (auto* held : held_) {
        if (held->second.mayChange) {
            services_.stored.erase(services_.stored.find(held->first));
        } else {
            held->second.heldBy = 0;
        }
    }
}

Player* World::FindPlayer(const std::string& uid) {
    const auto kept = services_.stored.find(StateIdView(uid, Profile::kStateKey));
    // A player exists if already open here, which covers one created but not yet stored, if a copy
    // of its stored profile is kept, or if the database has the record. A fresh copy holds
    // defaults rather than a record, so it proves nothing and the database is asked.
    const bool exists = players_.contains(uid) || (kept != services_.stored.end() && !kept->second.fresh) ||
                        services_.database.Load(uid, Profile::kStateKey);
    return exists && !deleted_.contains(uid) ? &OpenPlayer(uid) : nullptr;
}

std::vector<Player*> World::Players() {
    // Opening the stored owners adds them to `players_`, which already has the players created in
    // this transaction; the owners' list gains those at the commit.
    for (const std::string& uid : ProfileOwners()) OpenPlayer(uid);
    std::vector<Player*> all;
    for (const auto& [uid, player] : players_) {
        if (!deleted_.contains(uid)) all.push_back(player.get());
    }
    return all;
}

std::vector<Player*> World::OnlinePlayers() {
    std::vector<Player*> online;
    for (const std::string& uid : services_.online) {
        if (Player* player = FindPlayer(uid)) online.push_back(player);
    }
    return online;
}

int64_t World::PlayersOn(int serverId) {
    const auto& byServer = ReadCensus().byServer;
    const auto found = byServer.find(serverId);
    return found == byServer.end() ? 0 : found->second;
}

std::vector<Player*> World::SeededPlayers() {
    std::vector<Player*> seeded;
    for (const std::string& uid : ReadCensus().seeded) {
        if (Player* player = FindPlayer(uid)) seeded.push_back(player);
    }
    return seeded;
}

// Reads the stored profiles once, after which `KeepDirectory` keeps the result current. It decodes
// them without opening them as states, so the pass does not fill the store of kept copies. Changes
// of the running transaction show up after its commit.
const Directory& World::GetDirectory() {
    auto& directory = services_.directory;
    if (directory) return *directory;
    Directory read;
    OpenStateOf<Profile> profile;
    for (const std::string& uid : ProfileOwners()) {
        if (const auto record = services_.database.Load(uid, Profile::kStateKey)) {
            profile.Decode(record->value);
            read.Keep(uid, profile.value);
        }
    }
    return directory.emplace(std::move(read));
}

Census& World::TakenCensus() {
    Census& census = Shared<Census>();
    if (std::exchange(census.taken, true)) return census;
    for (Player* player : Players()) Count(census, *player, 1);
    return census;
}

// Looks at the census without opening it for change, unless it has yet to be taken.
const Census& World::ReadCensus() {
    const Census& kept = ReadShared<Census>();
    return kept.taken ? kept : TakenCensus();
}

// `change` is 1 for a creation and -1 for a deletion. The server and the seeded mark are read from
// the profile, so both must be final when this is called.
void World::Count(Census& census, Player& player, int64_t change) {
    census.byServer[player.User().servergroupid()] += change;
    if (!player.IsSeeded()) return;
    if (change > 0) {
        census.seeded.insert(player.Uid());
    } else {
        census.seeded.erase(player.Uid());
    }
}

Player& World::CreatePlayer(int channelId, int serverId, const std::function<void(Profile&)>& shape) {
    // Taken before the new player is opened, which would count it twice.
    TakenCensus();
    // The first number issued is 2,000,001, or "16v7l"; on channel 900 the uid becomes "100016v7l"
    // and the default name ends in "v7l".
    const std::string number = Base36(kFirstUidNumber + ++Shared<UidCounter>().issued);
    Player& player = OpenPlayer(std::to_string(int64_t{channelId} + kUidChannelOffset) + number);

    md::UserInfo& user = player.User();
    user.set_uid(player.Uid());
    user.set_hasrole(true);
    user.set_createtime(player.Now());
    user.set_channelid(channelId);
    user.set_servergroupid(serverId);

    md::RoleInfo& role = player.Role();
    role.set_uid(player.Uid());
    role.set_rolename("指挥官" + number.substr(number.size() - 3));
    role.set_createtime(player.Now());
    role.set_level(1);

    // Runs after the defaults are set, so it can replace them or build on them, and before the
    // count, which depends on what it sets. The event goes out last, about a finished player.
    if (shape) shape(player.State<Profile>());
    Count(TakenCensus(), player, 1);
    player.Publish(RoleCreated{});
    return player;
}

// Only marks the player, whose records are erased at the commit. `FindPlayer` hides it from then
// on, so a second call does nothing and the census is not lowered twice.
void World::DeletePlayer(const std::string& uid) {
    Player* player = FindPlayer(uid);
    if (player == nullptr) return;
    Count(TakenCensus(), *player, -1);
    deleted_.insert(uid);
}

std::vector<Notice> World::Commit() {
    // Sets the queued notices aside, so that the announced changes come before them in the result.
    auto queued = std::exchange(notices_, {});
    for (const auto& [uid, player] : players_) player->AnnounceChanges();
    notices_.insert(notices_.end(), queued.begin(), queued.end());

    std::string fingerprint;
    for (auto* held : held_) {
        Stored& entry = held->second;
        if (!entry.mayChange) continue;
        entry.state->Fingerprint(fingerprint);
        // The fingerprint dates from when the state was decoded or last stored. A fresh state left
        // at its defaults matches it too and so is not written.
        if (fingerprint == entry.fingerprint) continue;
        services_.database.Store(held->first.first, held->first.second, {entry.period, entry.state->Encode()});
        // Copied, not swapped: the buffer has the room of the largest state of the commit, which a swap would leave
        // with every state that changed, so that each would come to hold as much.
        entry.fingerprint.assign(fingerprint);
        entry.fresh = false;
    }
    // Erasing comes after the writes, so a changed state of a deleted player does not stay behind.
    for (const std::string& uid : deleted_) services_.database.EraseOwner(uid);
    services_.database.Commit();
    committed_ = true;
    // Both of these read `held_` and `mayChange`, which `Release` clears, so it must come last.
    KeepDirectory();
    KeepScores();
    Release();
    return std::move(notices_);
}

void World::KeepDirectory() {
    auto& directory = services_.directory;
    if (!directory) return;
    for (auto* held : held_) {
        const Stored& entry = held->second;
        // The check of the type is what makes the cast below valid.
        if (entry.mayChange && !entry.fresh && entry.type == typeid(Profile))
            directory->Keep(held->first.first, static_cast<const OpenStateOf<Profile>&>(*entry.state).value);
    }
    for (const std::string& uid : deleted_) directory->Forget(uid);
}

// Fills an index from the stored records under one key, passing each record's period to the score.
// Seeded players are left out, and the decoded states are dropped once scored.
void World::ReadScores(const char* key, std::unique_ptr<OpenState> (*make)(), ScoredState& scored) {
    const std::set<std::string>& seeded = ReadCensus().seeded;
    for (const std::string& uid : ProfileOwners()) {
        if (seeded.contains(uid)) continue;
        if (const auto record = services_.database.Load(uid, key)) {
            const std::unique_ptr<OpenState> state = make();
            state->Decode(record->value);
            scored.index.Keep(uid, scored.score(*state, record->period));
        }
    }
}

// Scores again the stored states that were opened for change, so an index need not be read anew
// after a commit. Owners open here as seeded players stay out, as in `ReadScores`.
void World::KeepScores() {
    auto& scores = services_.scores;
    if (scores.empty()) return;
    for (auto* held : held_) {
        const auto& [owner, key] = held->first;
        const Stored& entry = held->second;
        const auto scored = entry.mayChange && !entry.fresh ? scores.find(key) : scores.end();
        const auto player = players_.find(owner);
        if (scored == scores.end() || (player != players_.end() && player->second->IsSeeded())) continue;
        scored->second.index.Keep(owner, scored->second.score(*entry.state, entry.period));
    }
    for (const std::string& uid : deleted_) {
        for (auto& [key, scored] : scores) scored.index.Forget(uid);
    }
}

void World::Release() {
    auto& stored = services_.stored;
    auto& owners = services_.profileOwners;
    for (auto* held : held_) {
        held->second.heldBy = 0;
        held->second.mayChange = false;
        // A new profile joins the owners' list here, once it is stored. If the list has not been
        // read yet, `ProfileOwners` will find the profile in the database.
        if (owners && !held->second.fresh && held->first.second == Profile::kStateKey)
            owners->insert(held->first.first);
    }
    // Cleared before anything is erased, since it points at entries of `stored`.
    held_.clear();
    if (!deleted_.empty()) {
        std::erase_if(stored, [this](const auto& kept) { return deleted_.contains(kept.first.first); });
        if (owners) std::erase_if(*owners, [this](const std::string& uid) { return deleted_.contains(uid); });
    }
    if (stored.size() > kMostStatesKept) stored.clear();
}

const std::set<std::string>& World::ProfileOwners() {
    auto& owners = services_.profileOwners;
    if (!owners) {
        const std::vector<std::string> listed = services_.database.OwnersOf(Profile::kStateKey);
        owners.emplace(listed.begin(), listed.end());
    }
    return *owners;
}

World::Stored& World::OpenEntry(const std::string& owner, const char* key, std::type_index type, int64_t period,
                                std::unique_ptr<OpenState> (*make)()) {
    auto& stored = services_.stored;
    auto found = stored.find(StateIdView(owner, key));
    bool lookInDatabase = true;
    if (found == stored.end()) {
        found = stored.emplace(std::pair(owner, key), Stored{.type = type}).first;
    } else if (found->second.type != type) {
        throw Error(fmt::format("two kinds of state are both named {}", key));
    } else if (found->second.heldBy == serial_ || found->second.period == period) {
        return Hold(*found);
    } else {
        // The database holds one record under the id, so a stored state of another period means that this one
        // starts afresh; a fresh one of another period says nothing of the record.
        lookInDatabase = found->second.fresh;
    }
    try {
        Renew(owner, key, found->second, period, make, lookInDatabase);
    } catch (...) {
        // The entry is only half made and not yet held. Left in place, it would pass for a usable
        // copy at the next opening.
        stored.erase(found);
        throw;
    }
    return Hold(*found);
}

World::Stored& World::Hold(StoredStates::value_type& entry) {
    // The exchange returns the previous holder, so an entry joins the list once however often it
    // is opened.
    if (std::exchange(entry.second.heldBy, serial_) != serial_) held_.push_back(&entry);
    return entry.second;
}

void World::Renew(const std::string& owner, const char* key, Stored& entry, int64_t period,
                  std::unique_ptr<OpenState> (*make)(), bool lookInDatabase) {
    entry.period = period;
    entry.state = make();
    entry.fresh = true;
    if (lookInDatabase) {
        // A record of another period is ignored but stays in the database until a commit writes
        // over it.
        if (auto record = services_.database.Load(owner, key); record && record->period == period) {
            entry.state->Decode(record->value);
            entry.fresh = false;
        }
    }
    // Taken even from defaults, as the basis on which `Commit` decides whether to write.
    entry.state->Fingerprint(entry.fingerprint);
}

// Does not check that the player exists, which is up to the caller. Players are held by pointer,
// so a reference stays good as more are opened, and each is counted once per transaction.
Player& World::OpenPlayer(const std::string& uid) {
    auto found = players_.find(uid);
    if (found == players_.end()) {
        found = players_.emplace(uid, std::make_unique<Player>(*this, uid)).first;
        ++services_.playersOpened;
    }
    return *found->second;
}

}  // namespace wk::standin
