#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace wk {

namespace Configs {
class RowReader;
}

/// Holds the merged table text and its index. A table's lines are parsed when its accessor is first called. The row
/// interface, ConfigLoader::IConfigItem, is the `IConfigItem` concept of config/table.h.
class ConfigLoader {
public:
    using ColumnNames = std::span<const std::string_view>;

    /// Reads the two packed files; throws when one is missing or the index is bad. The first table access calls this
    /// if nobody has. It does not wait: the files are local, and the tables sit below the asset loader.
    static void OnInit();

    /// Takes the two texts from memory in place of the files. Tables that are already loaded stay as they are.
    static void OnInit(std::string mergedText, std::string_view indexText);

    /// Hands each row line of a table to `addRow`. A line that it refuses is logged and left out.
    static void LoadTable(std::string_view tableName, ColumnNames columns,
                          const std::function<void(Configs::RowReader&)>& addRow);

    /// A row line as a JSON object that names each value after its column, for the log of a bad row. Strings are read
    /// as JSON reads them, so one that ends in an escaped backslash closes there.
    static std::string JsonStrArrayToObject(std::string_view row, ColumnNames columns);

    /// Run on leaving the lobby. The merged text serves every table, so it stays, and so do the loaded tables.
    static void UnloadAllConfigs();
};

}  // namespace wk
