#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace wk {

/// Strings by key, kept in one JSON file that is rewritten on every change.
class KeyValueStore {
public:
    /// A damaged file is set aside with a logged error and the store starts empty.
    explicit KeyValueStore(std::filesystem::path file);

    /// The device's store, in Files::DataDir().
    static KeyValueStore& Device();

    std::string Get(const std::string& key, const std::string& fallback = {}) const;
    /// When the file cannot be written, the error is logged and the value lasts until exit.
    void Set(const std::string& key, const std::string& value);
    void Erase(const std::string& key);

private:
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
};

}  // namespace wk
