#include "standin/directory.h"

#include <limits>

#include "standin/player.h"
#include "standin/player_text.h"

namespace wk::standin {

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
    if (!renamed && found->second == listing) return;
    Forget(uid);
    ++nameKeys_[listing.nameKey];
    byLevel_[listing.level].insert(uid);
    byUid_.emplace(uid, std::move(listing));
}

const Directory::Listing* Directory::Find(const std::string& uid) const {
    const auto found = byUid_.find(uid);
    return found != byUid_.end() ? &found->second : nullptr;
}

void Directory::Forget(const std::string& uid) {
    const auto found = byUid_.find(uid);
    if (found == byUid_.end()) return;
    const Listing& entry = found->second;
    if (const auto key = nameKeys_.find(entry.nameKey); --key->second == 0) nameKeys_.erase(key);
    if (const auto level = byLevel_.find(entry.level); level->second.erase(uid) && level->second.empty())
        byLevel_.erase(level);
    byUid_.erase(found);
}

bool Directory::IsNameTaken(const std::string& nameKey, const std::string& uid) const {
    const auto key = nameKeys_.find(nameKey);
    if (key == nameKeys_.end()) return false;
    const auto own = byUid_.find(uid);
    const bool ownHoldsIt = own != byUid_.end() && own->second.nameKey == nameKey;
    return key->second > (ownHoldsIt ? 1 : 0);
}

void Directory::VisitNamed(const std::string& keyword, const Visit& visit) const {
    for (const auto& [uid, entry] : byUid_) {
        if ((uid == keyword || entry.name.find(keyword) != std::string::npos) && !visit(uid)) return;
    }
}

void Directory::VisitNearestInLevel(int level, const Visit& visit) const {
    constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
    const std::set<std::string> none;
    auto above = byLevel_.lower_bound(level);
    auto below = std::make_reverse_iterator(above);
    while (above != byLevel_.end() || below != byLevel_.rend()) {
        const int64_t upward = above != byLevel_.end() ? int64_t{above->first} - level : kNone;
        const int64_t downward = below != byLevel_.rend() ? int64_t{level} - below->first : kNone;
        // The levels as far below as above are one rank: their players are visited together, by uid.
        const auto& up = upward <= downward ? (above++)->second : none;
        const auto& down = downward <= upward ? (below++)->second : none;
        auto u = up.begin();
        auto d = down.begin();
        while (u != up.end() || d != down.end()) {
            const bool fromUp = d == down.end() || (u != up.end() && *u < *d);
            if (!visit(fromUp ? *u++ : *d++)) return;
        }
    }
}

}  // namespace wk::standin
