#include "standin/world.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "standin/events.h"
#include "standin/player.h"

namespace wk::standin {
namespace {

// The client reads a uid as the channel number plus 100, followed by base-36 digits.
constexpr int kUidChannelOffset = 100;
constexpr int64_t kFirstUidNumber = 2'000'000;
/// The decoded states kept between transactions are dropped past this many, and decoded again as they are opened.
constexpr std::size_t kMostStatesKept = 50'000;

struct UidCounter {
    int64_t issued = 0;
    WK_STATE(UidCounter, issued)
};

std::string Base36(int64_t number) {
    std::string digits;
    for (; number > 0; number /= 36) digits.insert(0, 1, "0123456789abcdefghijklmnopqrstuvwxyz"[number % 36]);
    return digits;
}

}  // namespace

World::World(Services& services) : services_(services) { services_.database.Begin(); }

World::~World() {
    if (!committed_) services_.database.Rollback();
}

Player* World::FindPlayer(const std::string& uid) {
    const auto kept = services_.stored.find({uid, Profile::kStateKey});
    const bool exists = players_.contains(uid) || (kept != services_.stored.end() && !kept->second.fresh) ||
                        services_.database.Load(uid, Profile::kStateKey);
    return exists && !deleted_.contains(uid) ? &OpenPlayer(uid) : nullptr;
}

std::vector<Player*> World::Players() {
    for (const std::string& uid : services_.database.OwnersOf(Profile::kStateKey)) OpenPlayer(uid);
    std::vector<Player*> all;
    for (const auto& [uid, player] : players_) {
        if (!deleted_.contains(uid)) all.push_back(player.get());
    }
    return all;
}

Player& World::CreatePlayer(int channelId, int serverId, const std::function<void(Profile&)>& shape) {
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

    if (shape) shape(player.State<Profile>());
    player.Publish(RoleCreated{});
    return player;
}

void World::DeletePlayer(const std::string& uid) { deleted_.insert(uid); }

std::vector<Notice> World::Commit() {
    auto queued = std::exchange(notices_, {});
    for (const auto& [uid, player] : players_) player->AnnounceChanges();
    notices_.insert(notices_.end(), queued.begin(), queued.end());

    std::string fingerprint;
    for (auto& [id, entry] : entries_) {
        if (!entry.mayChange) continue;
        entry.state->Fingerprint(fingerprint);
        if (fingerprint == entry.fingerprint) continue;
        services_.database.Store(id.first, id.second, {entry.period, entry.state->Encode()});
        // Copied, not swapped: the buffer has the room of the largest state of the commit, which a swap would leave
        // with every state that changed, so that each would come to hold as much.
        entry.fingerprint.assign(fingerprint);
        entry.isStored = true;
    }
    for (const std::string& uid : deleted_) services_.database.EraseOwner(uid);
    services_.database.Commit();
    committed_ = true;
    KeepStored();
    return std::move(notices_);
}

void World::KeepStored() {
    auto& stored = services_.stored;
    // What was not stored is as fresh as when it was opened: its fingerprint is still the fresh one's.
    for (auto& [id, entry] : entries_) {
        entry.fresh = !entry.isStored;
        stored.insert_or_assign(id, std::move(static_cast<Stored&>(entry)));
    }
    entries_.clear();
    for (const std::string& uid : deleted_) {
        const auto first = stored.lower_bound({uid, ""});
        stored.erase(first,
                     std::find_if(first, stored.end(), [&uid](const auto& kept) { return kept.first.first != uid; }));
    }
    if (stored.size() > kMostStatesKept) stored.clear();
}

World::Entry* World::FindEntry(const std::string& owner, const char* key, std::type_index type) {
    const auto found = entries_.find({owner, key});
    if (found == entries_.end()) return nullptr;
    if (found->second.type != type) throw Error(fmt::format("two kinds of state are both named {}", key));
    return &found->second;
}

World::Entry& World::LoadEntry(const std::string& owner, const char* key, std::type_index type, int64_t period,
                               std::unique_ptr<OpenState> (*make)()) {
    std::pair<std::string, std::string> id(owner, key);
    Entry entry{{.type = type, .period = period}};
    // The database holds one record under the id, so a stored state of another period means that this one starts
    // afresh; a fresh one of another period says nothing of the record.
    const auto kept = services_.stored.find(id);
    if (kept != services_.stored.end()) {
        if (kept->second.type != type) throw Error(fmt::format("two kinds of state are both named {}", key));
        if (kept->second.period == period) {
            static_cast<Stored&>(entry) = std::move(kept->second);
            entry.isStored = !entry.fresh;
            services_.stored.erase(kept);
            return entries_.emplace(std::move(id), std::move(entry)).first->second;
        }
    }
    entry.state = make();
    if (kept == services_.stored.end() || kept->second.fresh) {
        if (auto record = services_.database.Load(owner, key); record && record->period == period) {
            entry.state->Decode(record->value);
            entry.isStored = true;
        }
    }
    entry.state->Fingerprint(entry.fingerprint);
    return entries_.emplace(std::move(id), std::move(entry)).first->second;
}

Player& World::OpenPlayer(const std::string& uid) {
    auto found = players_.find(uid);
    if (found == players_.end()) found = players_.emplace(uid, std::make_unique<Player>(*this, uid)).first;
    return *found->second;
}

}  // namespace wk::standin
