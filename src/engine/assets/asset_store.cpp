#include "engine/assets/asset_store.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <unordered_map>

#include "engine/assets/content_dir.h"
#include "engine/base/immortal.h"
#include "engine/base/ordered_map.h"
#include "engine/engine.h"

namespace wk {
namespace {

using Loader = std::shared_ptr<Asset> (*)(const std::string&);

/// About the largest window's template and its file, so that the window closed last opens again unread.
constexpr std::size_t kIdleBudget = 1 << 20;

struct Entry {
    /// Neither held nor used outside the store, so forgetting it frees it.
    bool IsIdle() const {
        return holds == 0 && std::ranges::all_of(kinds, [](const auto& kind) { return kind.second.use_count() == 1; });
    }
    std::size_t Bytes() const {
        return std::accumulate(kinds.begin(), kinds.end(), std::size_t{0},
                               [](std::size_t sum, const auto& kind) { return sum + kind.second->Bytes(); });
    }

    int holds = 0;
    /// The store's count of uses when it was last asked for.
    std::uint64_t lastUse = 0;
    /// One address can be loaded as several kinds.
    std::vector<std::pair<Loader, std::shared_ptr<Asset>>> kinds;
};

struct Store {
    Store() { Engine::On(FramePhase::Loads).Add({this, &Store::Deliver}); }

    // Loads asked for meanwhile complete too, so a window and its pictures appear in one frame.
    void Deliver() {
        while (!turns.empty()) {
            const TaskSource<> turn = std::move(turns.front());
            turns.pop_front();
            turn.SetResult();
        }
    }

    Entry& Use(const std::string& address) {
        Entry& entry = entries[address];
        entry.lastUse = ++uses;
        return entry;
    }

    // Only a load makes the store larger, so checking the budget after each one bounds it.
    void ForgetLeastUsed() {
        std::vector<std::unordered_map<std::string, Entry>::iterator> idle;
        std::size_t idleBytes = 0;
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            if (!entry->second.IsIdle()) continue;
            idle.push_back(entry);
            idleBytes += entry->second.Bytes();
        }
        if (idleBytes <= idleBudget) return;
        std::ranges::sort(idle, {}, [](const auto& entry) { return entry->second.lastUse; });
        for (const auto& entry : idle) {
            if (idleBytes <= idleBudget) break;
            // What counts nothing would cost a load again and give nothing back.
            const std::size_t bytes = entry->second.Bytes();
            if (bytes == 0) continue;
            idleBytes -= bytes;
            entries.erase(entry);
        }
    }

    std::unordered_map<std::string, Entry> entries;
    std::deque<TaskSource<>> turns;
    std::uint64_t uses = 0;
    std::size_t idleBudget = kIdleBudget;
};

}  // namespace

std::shared_ptr<TextAsset> TextAsset::Load(const std::string& address) {
    auto bytes = ContentDir::Read(address);
    if (!bytes) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    asset->bytes = std::move(*bytes);
    return asset;
}

Task<std::shared_ptr<Asset>> AssetStore::Enqueue(std::string address, Loader loader) {
    auto& store = Immortal<Store>();
    ++store.Use(address).holds;
    co_await store.turns.emplace_back().GetTask();
    co_return Fetch(address, loader);
}

std::shared_ptr<Asset> AssetStore::Fetch(const std::string& address, Loader loader, bool guarded) {
    auto& store = Immortal<Store>();
    for (const auto& [kind, asset] : store.Use(address).kinds) {
        if (kind == loader) return asset;
    }
    std::shared_ptr<Asset> asset;
    if (guarded) {
        Guarded([&] { asset = loader(address); });
    } else {
        asset = loader(address);
    }
    // Loads inside the loader may have forgotten the entry, which holds nothing yet, so it is looked up again.
    if (!asset) return asset;
    store.Use(address).kinds.emplace_back(loader, asset);
    store.ForgetLeastUsed();
    return asset;
}

void AssetStore::Release(const std::string& address) {
    Entry* entry = FindValue(Immortal<Store>().entries, address);
    if (entry && entry->holds > 0) --entry->holds;
}

int AssetStore::HoldCount(const std::string& address) {
    const Entry* entry = FindValue(Immortal<Store>().entries, address);
    return entry ? entry->holds : 0;
}

void AssetStore::Sweep() {
    std::erase_if(Immortal<Store>().entries, [](const auto& item) { return item.second.IsIdle(); });
}

void AssetStore::SetIdleBudget(std::size_t bytes) {
    Immortal<Store>().idleBudget = bytes;
    Immortal<Store>().ForgetLeastUsed();
}

AssetStore::Usage AssetStore::Measure() {
    Usage usage;
    for (const auto& [address, entry] : Immortal<Store>().entries) {
        const std::size_t bytes = entry.Bytes();
        ++usage.assets;
        usage.bytes += bytes;
        if (entry.IsIdle()) usage.idleBytes += bytes;
    }
    return usage;
}

}  // namespace wk
