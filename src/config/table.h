#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "config/array.h"

namespace wk::Configs {

/// A key column is an int or a string.
template <class Key>
concept KeyColumn =
    std::same_as<std::remove_cvref_t<Key>, int32_t> || std::same_as<std::remove_cvref_t<Key>, std::string>;

/// The row interface: a row gives its key column as that column's own type. A key is never converted, so a row keyed
/// otherwise, or a table asking for another key type, does not compile.
template <class Row>
concept IConfigItem = requires(const Row& row) {
    { row.GetIndex() } -> KeyColumn;
};

[[noreturn]] void ThrowMissingRow(std::string_view table, int32_t key);
[[noreturn]] void ThrowMissingRow(std::string_view table, const std::string& key);

/// The rows of one table, by key and in file order. A row keeps its address for the life of the process.
template <class Key, IConfigItem Row>
    requires std::same_as<Key, std::remove_cvref_t<decltype(std::declval<const Row&>().GetIndex())>>
class Table {
public:
    explicit Table(std::string_view name) : name_(name) {}

    /// Null when there is no such row.
    const Row* Find(const Key& key) const {
        const auto found = positions_.find(key);
        return found == positions_.end() ? nullptr : &rows_[found->second];
    }

    /// Throws an error that names the table and the key when there is no such row.
    const Row& At(const Key& key) const {
        const Row* row = Find(key);
        if (!row) ThrowMissingRow(name_, key);
        return *row;
    }

    /// The first row that satisfies `test`, or null.
    template <class Test>
    const Row* FindIf(Test test) const {
        for (const Row& row : rows_) {
            if (test(row)) return &row;
        }
        return nullptr;
    }

    bool Contains(const Key& key) const { return positions_.contains(key); }
    int Count() const { return static_cast<int>(rows_.size()); }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

    /// The first row with a key wins.
    void Add(Row row) {
        if (positions_.try_emplace(row.GetIndex(), rows_.size()).second) rows_.push_back(std::move(row));
    }

private:
    std::string name_;
    std::deque<Row> rows_;
    std::unordered_map<Key, std::size_t> positions_;
};

}  // namespace wk::Configs
