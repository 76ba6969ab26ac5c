#include "engine/assets/asset_store.h"

#include <deque>
#include <unordered_map>

#include "engine/assets/content_dir.h"
#include "engine/base/immortal.h"
#include "engine/base/ordered_map.h"
#include "engine/engine.h"

namespace wk {
namespace {

using Loader = std::shared_ptr<Asset> (*)(const std::string&);

struct Entry {
    int holds = 0;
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

    std::unordered_map<std::string, Entry> entries;
    std::deque<TaskSource<>> turns;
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
    ++store.entries[address].holds;
    co_await store.turns.emplace_back().GetTask();
    co_return Fetch(address, loader);
}

std::shared_ptr<Asset> AssetStore::Fetch(const std::string& address, Loader loader) {
    auto& entries = Immortal<Store>().entries;
    for (const auto& [kind, asset] : entries[address].kinds) {
        if (kind == loader) return asset;
    }
    std::shared_ptr<Asset> asset;
    Guarded([&] { asset = loader(address); });
    if (asset) entries[address].kinds.emplace_back(loader, asset);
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
    std::erase_if(Immortal<Store>().entries, [](const auto& item) {
        const Entry& entry = item.second;
        return entry.holds == 0 &&
               std::ranges::all_of(entry.kinds, [](const auto& kind) { return kind.second.use_count() == 1; });
    });
}

}  // namespace wk
