#pragma once

#include <initializer_list>
#include <type_traits>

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

}  // namespace wk
