/*
 * Formats the source location that an `Error` carries and writes caught exceptions of whatever
 * type to the log.
 */
#include "engine/base/error.h"

#include <fmt/format.h>

#include "engine/base/engine_log.h"

namespace wk {

std::string Error::Where() const {
    return fmt::format("{}:{} ({})", where_.file_name(), where_.line(), where_.function_name());
}

void LogException(const std::exception_ptr& error) {
    try {
        // Throwing it again is how its type is found out, so `error` must not be null.
        std::rethrow_exception(error);
    } catch (const Error& e) {
        EngineLog::Write(LogType::Exception, e.what(), e.Where());
    } catch (const std::exception& e) {
        EngineLog::Write(LogType::Exception, e.what());
    } catch (...) {
        EngineLog::Write(LogType::Exception, "unknown exception");
    }
}

}  // namespace wk
