// Whatever lines a table holds, each is either read into a row or refused with a logged error, and the rest of the
// table is read. The first byte picks the table, so every table's columns are tried; the rest is its text.

#include <fmt/format.h>

#include "config/config_loader.h"
#include "config/row_reader.h"
#include "config/table_readers.h"
#include "engine/base/engine_log.h"

namespace {

/// Lines end at LF, CR LF or CR, as the loader splits them.
int CountLines(std::string_view text) {
    int lines = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        if (text[at] == '\r' || text[at] == '\n') ++lines;
    }
    return lines + (text.empty() || text.ends_with('\n') || text.ends_with('\r') ? 0 : 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wk;
    if (size == 0) return 0;
    // A refused line is logged as an error, as it should be.
    EngineLog::SetPrintLevel(LogType::Assert);
    const auto readers = Configs::TableReaders();
    const Configs::TableReader& table = readers[data[0] % readers.size()];
    std::string text(data + 1, data + size);
    const int lines = CountLines(text);
    ConfigLoader::OnInit(std::move(text), fmt::format("{},0,{}", table.name, lines));
    // Only the index may be refused by throwing, and it is right.
    ConfigLoader::LoadTable(table.name, table.columns, table.readLine);
    return 0;
}
