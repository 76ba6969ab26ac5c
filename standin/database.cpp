/*
 * Keeps encoded records in one SQLite table, each row found by its owner and key. Each public
 * query builds a short-lived Statement, which borrows a prepared handle from the `prepared_`
 * cache, binds its values, steps and hands the handle back reset. SQLite errors while opening,
 * preparing or stepping end in Fail, which throws with the connection's last message; Rollback
 * alone ignores its result.
 */
#include "standin/database.h"

#include <fmt/format.h>

#include <sqlite3.h>

#include <memory>

#include "engine/base/error.h"
#include "engine/io/files.h"

namespace wk::standin {

/// A statement with its parameters bound in order. It is prepared at its first use and kept, since most of them run
/// at every request, and reset when it ends.
class Database::Statement {
public:
    // Two Statements with the same SQL text share one handle, so they must not be alive together:
    // the second would rebind the first one's query.
    template <class... Values>
    Statement(Database& database, const char* sql, const Values&... values)
        : database_(database), statement_(database.Prepared(sql)) {
        int index = 0;
        (Bind(++index, values), ...);
    }
    // Resetting ends the query so that it holds no lock, and clearing drops the pointers that Bind
    // left in the cached handle.
    ~Statement() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// False after the last row.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE) database_.Fail();
        return result == SQLITE_ROW;
    }

    int64_t Number(int column) const { return sqlite3_column_int64(statement_, column); }
    // The length comes from SQLite, not from a terminator, so zero bytes inside an encoded value
    // survive.
    std::string Text(int column) const {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return {data, data + sqlite3_column_bytes(statement_, column)};
    }

private:
    void Bind(int index, int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must outlive the
    // Statement.
    void Bind(int index, const std::string& value) {
        sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    }

    const Database& database_;
    sqlite3_stmt* statement_;
};

Database::Database(const std::filesystem::path& file) : name_(file.empty() ? ":memory:" : file.string()) {
    // Created here so that it, and the journal that copies its mode, is private.
    if (!file.empty() && !std::filesystem::exists(file)) Files::WriteAtomic(file, "");
    try {
        if (sqlite3_open(name_.c_str(), &handle_) != SQLITE_OK) Fail();
        Execute(
            "PRAGMA busy_timeout = 1000; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS record (owner TEXT, key TEXT, period INTEGER, value TEXT, PRIMARY KEY (owner, "
            "key))");
    } catch (...) {
        sqlite3_close(handle_);
        throw;
    }
}

Database::~Database() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (const auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
    sqlite3_close(handle_);
}

std::optional<Database::Record> Database::Load(const std::string& owner, const std::string& key) {
    Statement query(*this, "SELECT period, value FROM record WHERE owner = ? AND key = ?", owner, key);
    if (!query.Step()) return std::nullopt;
    return Record{query.Number(0), query.Text(1)};
}

// The primary key is owner and key, so REPLACE overwrites the earlier record instead of adding a
// second.
void Database::Store(const std::string& owner, const std::string& key, const Record& record) {
    Statement(*this, "REPLACE INTO record VALUES (?, ?, ?, ?)", owner, key, record.period, record.value).Step();
}

void Database::EraseOwner(const std::string& owner) {
    Statement(*this, "DELETE FROM record WHERE owner = ?", owner).Step();
}

std::vector<std::string> Database::OwnersOf(const std::string& key) {
    std::vector<std::string> owners;
    Statement query(*this, "SELECT owner FROM record WHERE key = ? ORDER BY owner", key);
    while (query.Step()) owners.push_back(query.Text(0));
    return owners;
}

// IMMEDIATE takes the write lock now, so a competing writer is met here and not halfway through
// the transaction.
void Database::Begin() { Statement(*this, "BEGIN IMMEDIATE").Step(); }

void Database::Commit() { Statement(*this, "COMMIT").Step(); }

// Runs outside Statement, which may throw, so that it can be called while another error is being
// handled.
void Database::Rollback() noexcept { sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr); }

sqlite3_stmt* Database::Prepared(const char* sql) {
    sqlite3_stmt*& prepared = prepared_[sql];
    if (!prepared && sqlite3_prepare_v2(handle_, sql, -1, &prepared, nullptr) != SQLITE_OK) {
        // Drops the empty slot that the lookup made, so the cache keeps only usable handles.
        prepared_.erase(sql);
        Fail();
    }
    return prepared;
}

void Database::Execute(const char* sql) {
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

void Database::Fail() const { throw Error(fmt::format("the account database {}: {}", name_, sqlite3_errmsg(handle_))); }

}  // namespace wk::standin
