#pragma once

#include "config/config_loader.h"
#include "config/row_reader.h"
#include "config/table.h"

namespace wk::Configs {

/// One row from one line. Throws, naming what it expected, when the line does not fit the row's columns; the loader
/// then logs the line and leaves it out.
template <class Row>
Row newConfigItem(RowReader& reader, void (*read)(RowReader&, Row&)) {
    Row row;
    read(reader, row);
    return row;
}

/// The body of every table accessor. The table is published before it is filled, so a failed load is not repeated,
/// and it is never freed, so rows stay valid for whatever still runs at exit.
template <class Key, class Row>
const Table<Key, Row>& LoadOnce(Table<Key, Row>*& table, std::string_view name, ConfigLoader::ColumnNames columns,
                                void (*read)(RowReader&, Row&)) {
    if (table) return *table;
    table = new Table<Key, Row>(name);
    ConfigLoader::LoadTable(name, columns, [&](RowReader& reader) { table->Add(newConfigItem(reader, read)); });
    return *table;
}

}  // namespace wk::Configs
