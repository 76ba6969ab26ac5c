/*
 * Prints log entries to standard error from a chosen level up and passes them to the listeners,
 * except those written while listeners are being told. One shared `LogState` holds the level, the
 * listeners and that flag.
 */
#include "engine/base/engine_log.h"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/base/immortal.h"

namespace wk {
namespace {

LogType InitialPrintLevel() {
    const char* name = std::getenv("WALLKEEP_LOG");
    return ParseEnum<LogType>(name ? name : "").value_or(LogType::Warning);
}

struct LogState {
    LogType printLevel = InitialPrintLevel();
    Signal<const std::string&, const std::string&, LogType> onMessage;
    bool notifying = false;
};

}  // namespace

void EngineLog::Write(LogType type, const std::string& text, const std::string& stackTrace) {
    auto& log = Immortal<LogState>();
    if (type >= log.printLevel) {
        fmt::print(stderr, "[{}] {}{}{}\n", EnumName(type), text, stackTrace.empty() ? "" : "\n    at ", stackTrace);
    }
    // A listener that logs must not hear itself.
    if (std::exchange(log.notifying, true)) return;
    // `Fire` guards each handler, so one that throws cannot leave `notifying` set and cut the
    // listeners off from then on.
    log.onMessage.Fire(text, stackTrace, type);
    log.notifying = false;
}

void EngineLog::SetPrintLevel(LogType lowest) { Immortal<LogState>().printLevel = lowest; }

Signal<const std::string&, const std::string&, LogType>& EngineLog::OnMessage() {
    return Immortal<LogState>().onMessage;
}

}  // namespace wk
