#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/base/enum.h"

namespace wk {

WK_ENUM(LogType, Info, Warning, Error, Exception, Assert)

/// The log that everything ends up in. It prints to standard error and tells its listeners.
class EngineLog {
public:
    static void Write(LogType type, const std::string& text, const std::string& stackTrace = {});
    static void Info(const std::string& text) { Write(LogType::Info, text); }
    static void Warning(const std::string& text) { Write(LogType::Warning, text); }
    static void Error(const std::string& text) { Write(LogType::Error, text); }

    /// Entries below this type are not printed; listeners still hear them. WALLKEEP_LOG=Info sets the first value.
    static void SetPrintLevel(LogType lowest);

    /// Fired inside `Write` with the text, the stack trace and the type.
    static Signal<const std::string&, const std::string&, LogType>& OnMessage();
};

}  // namespace wk
