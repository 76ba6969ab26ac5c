#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace wk::standin {

/// The stand-in's one SQLite table: encoded records by owner and key. Failures throw an Error that names the file.
class Database {
public:
    struct Record {
        int64_t period = 0;  ///< The day or week that the value is good for; 0 for ever.
        std::string value;

        bool operator==(const Record&) const = default;
    };

    /// An empty path keeps everything in memory.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::optional<Record> Load(const std::string& owner, const std::string& key);
    void Store(const std::string& owner, const std::string& key, const Record& record);
    void EraseOwner(const std::string& owner);
    /// Everyone who has a record under the key, in order.
    std::vector<std::string> OwnersOf(const std::string& key);

    void Begin();
    void Commit();
    void Rollback() noexcept;

private:
    class Statement;
    sqlite3_stmt* Prepared(const char* sql);
    void Execute(const char* sql);
    [[noreturn]] void Fail() const;

    std::string name_;
    sqlite3* handle_ = nullptr;
    /// By their text, which is always a literal.
    std::unordered_map<std::string_view, sqlite3_stmt*> prepared_;
};

}  // namespace wk::standin
