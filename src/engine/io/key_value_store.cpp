/*
 * Keeps the whole map in memory: the constructor loads it, Get reads only the map, and Set and
 * Erase rewrite the entire file when something changed.
 */
#include "engine/io/key_value_store.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/error.h"
#include "engine/io/files.h"

namespace wk {

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    try {
        // A missing file is no error and leaves the store empty.
        if (const auto text = Files::Read(file_)) values_ = nlohmann::json::parse(*text).get<decltype(values_)>();
    } catch (const std::exception&) {
        // The parser's message is left out: it quotes the file, which holds the account's id.
        Guarded([&] {
            // Moving the file away matters, since the next Save would overwrite it.
            throw Error(
                fmt::format("{} is damaged; it has been kept as {}", file_.string(), Files::SetAside(file_).string()));
        });
    }
}

KeyValueStore& KeyValueStore::Device() {
    static std::optional<KeyValueStore> store;
    static std::filesystem::path folder;
    // Opened again when the data folder has changed, so that values never end up in the former
    // folder's file.
    if (!store || folder != Files::DataDir()) {
        folder = Files::DataDir();
        store.emplace(folder / "storage.json");
    }
    return *store;
}

std::string KeyValueStore::Get(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

void KeyValueStore::Set(const std::string& key, const std::string& value) {
    const auto [entry, added] = values_.try_emplace(key, value);
    // An unchanged value costs no write; a new key is saved even when its value is empty.
    if (!added && entry->second == value) return;
    entry->second = value;
    Save();
}

void KeyValueStore::Erase(const std::string& key) {
    if (values_.erase(key) > 0) Save();
}

void KeyValueStore::Save() const {
    using Json = nlohmann::json;
    // Bytes that are not valid UTF-8 are replaced in the file, where dump would otherwise throw
    // and nothing would be saved.
    Guarded([&] { Files::WriteAtomic(file_, Json(values_).dump(2, ' ', false, Json::error_handler_t::replace)); });
}

}  // namespace wk
