#include "config/config_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "config/row_reader.h"
#include "engine/assets/content_dir.h"
#include "engine/base/engine_log.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"

namespace wk {
namespace {

// Under the content folder, where the content build packs them.
constexpr std::string_view _mergeTextPath = "Configs/Tables.json";
constexpr std::string_view _mergeIndexTextPath = "Configs/TablesIndex.json";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kShortestRow = std::string_view("[1]").size();

/// Where a table's lines are in the merged text.
struct Range {
    int32_t offset = 0;
    int32_t lineCount = 0;
};

/// The content of the two packed files. The tables are always read merged, so there is no `_isLoadMergeTable` switch,
/// no `_configTxtDict` of table files, and no `ReadConfigContent` or `UnloadConfig` of one.
struct Packed {
    std::string _mergeTextBytes;
    std::map<std::string, Range, std::less<>> _mergeTableIndexDict;
};

std::optional<Packed>& Loaded() { return Immortal<std::optional<Packed>>(); }

std::string ReadFile(std::string_view path) {
    auto bytes = ContentDir::Read(path);
    if (!bytes)
        throw Error(fmt::format("cannot read {}: {}; the wk_content target makes it", path, ContentDir::Searched()));
    return std::move(*bytes);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

/// Removes and returns what stands before the first `separator`, or everything.
std::string_view TakeUntil(std::string_view& text, char separator) {
    const std::string_view head = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(head.size() + 1, text.size()));
    return head;
}

/// A line ends at LF, CR LF or CR.
std::string_view TakeLine(std::string_view& text) {
    std::string_view line = text.substr(0, text.find('\n'));
    line = line.substr(0, line.find('\r'));
    text.remove_prefix(line.size());
    if (text.starts_with('\r')) text.remove_prefix(1);
    if (text.starts_with('\n')) text.remove_prefix(1);
    return line;
}

bool ParseField(std::string_view field, int32_t& value) {
    const char* last = field.data() + field.size();
    const auto [end, error] = std::from_chars(field.data(), last, value);
    return error == std::errc() && end == last;
}

// `failure` is the reader's error led by the table, line and column, so the third entry alone finds the bad value.
void LogBadRow(std::string_view line, ConfigLoader::ColumnNames columns, const std::string& failure) {
    std::string object;
    try {
        object = ConfigLoader::JsonStrArrayToObject(line, columns);
    } catch (const Error&) {
        // The line cannot even be split into columns, which `failure` reports.
    }
    EngineLog::Error(std::string(line));
    EngineLog::Error(object);
    EngineLog::Error(failure);
}

}  // namespace

void ConfigLoader::OnInit() { OnInit(ReadFile(_mergeTextPath), ReadFile(_mergeIndexTextPath)); }

void ConfigLoader::OnInit(std::string mergedText, std::string_view indexText) {
    Packed packed{._mergeTextBytes = std::move(mergedText)};
    indexText = WithoutByteOrderMark(indexText);
    for (int number = 1; !indexText.empty(); ++number) {
        std::string_view fields = TakeLine(indexText);
        Range& range = packed._mergeTableIndexDict[std::string(TakeUntil(fields, ','))];
        if (!ParseField(TakeUntil(fields, ','), range.offset) || !ParseField(TakeUntil(fields, ','), range.lineCount)) {
            throw Error(fmt::format("{}, line {}: expected name,offset,count", _mergeIndexTextPath, number));
        }
    }
    Loaded() = std::move(packed);
}

// The accessor passes the table's column names and a callback that reads a row and files it in the table (`LoadOnce`),
// in place of the dictionary itself: the loader then needs no row types, and the column names serve the log of a bad
// row.
void ConfigLoader::LoadTable(std::string_view tableName, ColumnNames columns,
                             const std::function<void(Configs::RowReader&)>& addRow) {
    // The stand-in and the content tools read tables without the client's start-up.
    if (!Loaded()) OnInit();
    const auto& [text, index] = *Loaded();
    const auto entry = index.find(tableName);
    if (entry == index.end()) throw Error(fmt::format("table {} is not in {}", tableName, _mergeIndexTextPath));
    const Range range = entry->second;

    // A negative offset wraps, and so counts as past the end.
    std::string_view rest = std::string_view(text).substr(std::min<std::size_t>(range.offset, text.size()));
    // The first table starts the packed file, which an editor may have saved with a byte order mark.
    rest = WithoutByteOrderMark(rest);
    for (int number = 1; number <= range.lineCount; ++number) {
        // An index that counts more lines than the text holds belongs to another pack.
        if (rest.empty())
            throw Error(fmt::format("table {}, line {}: {} ends here", tableName, number, _mergeTextPath));
        std::string_view line = TakeLine(rest);
        if (line.size() < kShortestRow || line.ends_with('[')) continue;
        if (line.ends_with(',')) line.remove_suffix(1);

        Configs::RowReader reader(line);
        try {
            addRow(reader);
        } catch (const Error& error) {
            const std::string_view column = reader.Column() < columns.size() ? columns[reader.Column()] : "(none)";
            LogBadRow(line, columns,
                      fmt::format("table {}, line {}, column {}: {}", tableName, number, column, error.what()));
        }
    }
}

std::string ConfigLoader::JsonStrArrayToObject(std::string_view row, ColumnNames columns) {
    if (row.size() < 2 || columns.empty()) return std::string(row);
    Configs::RowReader reader(row);
    std::string newBuilder;
    std::size_t column = 0;
    for (bool more = reader.OpenArray(); more; more = reader.NextElement(), ++column) {
        if (column == columns.size()) throw Error("more values than columns");
        // The value comes whole from the reader, with no `tempBuilder` to gather it in.
        newBuilder += fmt::format(R"({}"{}":{})", column > 0 ? "," : "", columns[column], reader.SkipValue());
    }
    return "{" + newBuilder + "}";
}

// There is no collector to ask for a sweep: what the tables hold is freed when it is released, and they stay.
void ConfigLoader::UnloadAllConfigs() { EngineLog::Info("All configs unloaded."); }

}  // namespace wk
