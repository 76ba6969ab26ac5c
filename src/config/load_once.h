#pragma once

#include "config/config_loader.h"
#include "config/row_reader.h"
#include "config/table.h"

namespace wk::Configs {

/// The body of every table accessor. The table is published before it is filled, so a failed load is not repeated,
/// and it is never freed, so rows stay valid for whatever still runs at exit.
template <class Key, class Row>
const Table<Key, Row>& LoadOnce(Table<Key, Row>*& table, std::string_view name, ConfigLoader::ColumnNames columns,
                                void (*read)(RowReader&, Row&)) {
    if (table) return *table;
    table = new Table<Key, Row>(name);
    ConfigLoader::LoadTable(name, columns, [&](RowReader& reader) {
        Row row;
        read(reader, row);
        table->Add(std::move(row));
    });
    return *table;
}

}  // namespace wk::Configs
