#pragma once

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "config/table.h"

namespace wk {

/// Gives a table further rows for the rest of this test's process, in place of any that have the same keys:
/// `AddRows(Configs::Buff(), {{.ID = 7, .Effect = "fx"}})`.
template <class Key, class Row>
void AddRows(const Configs::Table<Key, Row>& table, std::initializer_list<std::type_identity_t<Row>> rows) {
    for (const Row& row : rows) {
        if (const Row* existing = table.Find(row.GetIndex())) {
            const_cast<Row&>(*existing) = row;
        } else {
            const_cast<Configs::Table<Key, Row>&>(table).Add(row);
        }
    }
}

/// Puts rows in place of the table's rows with the same keys until it goes, so that later tests see the table as it
/// was: `const SwappedRows floor(Configs::RuinsDungeonConfig(), {changed})`. Every key must be in the table already.
template <class Key, class Row>
class SwappedRows {
public:
    SwappedRows(const Configs::Table<Key, Row>& table, std::initializer_list<std::type_identity_t<Row>> rows)
        : table_(table) {
        for (const Row& row : rows) saved_.push_back(table.At(row.GetIndex()));
        AddRows(table, rows);
    }
    ~SwappedRows() {
        for (const Row& row : saved_) AddRows(table_, {row});
    }
    SwappedRows(const SwappedRows&) = delete;
    SwappedRows& operator=(const SwappedRows&) = delete;

private:
    const Configs::Table<Key, Row>& table_;
    std::vector<Row> saved_;
};

}  // namespace wk
