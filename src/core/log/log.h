#pragma once

#include <exception>
#include <string_view>

#include "core/format.h"

namespace wk {

/// The game's logger: three switches in front of the engine's log. With values, the text is a "{0}" format.
class Log {
public:
    template <class... A>
    static void LogInfo(std::string_view text, const A&... args) {
        if (_isOpenLog) Write(Level::Info, text, args...);
    }
    template <class... A>
    static void LogWarning(std::string_view text, const A&... args) {
        if (_isOpenWarning) Write(Level::Warning, text, args...);
    }
    template <class... A>
    static void LogError(std::string_view text, const A&... args) {
        if (_isOpenError) Write(Level::Error, text, args...);
    }
    static void LogException(const std::exception& error);

    /// A developer's lines: debug builds write them, and the release builds that players get write nothing.
    template <class... A>
    static void EditorLog(std::string_view text, const A&... args) {
        if constexpr (kWritesEditorLogs) LogInfo(text, args...);
    }
    template <class... A>
    static void EditorLogWarning(std::string_view text, const A&... args) {
        if constexpr (kWritesEditorLogs) LogWarning(text, args...);
    }
    template <class... A>
    static void EditorLogErr(std::string_view text, const A&... args) {
        if constexpr (kWritesEditorLogs) LogError(text, args...);
    }

    /// Writes an info line whatever the switches say, and queues it for upload.
    static void MustLog(std::string_view text);
    /// Queues a text for upload without writing it.
    static void RecordLog(std::string_view text);
    /// Reports a text to the game server, if the server asks for such reports.
    static void LogToServer(std::string_view text);

    static void SetLogSwitcher(bool info, bool error, bool warning);
    /// Test this before building a costly line.
    static bool isOpenLog() { return _isOpenLog; }
    /// From now on every error in the engine's log is queued for upload.
    static void StartRecorder();

private:
    enum class Level { Info, Warning, Error };

#ifdef NDEBUG
    static constexpr bool kWritesEditorLogs = false;
#else
    static constexpr bool kWritesEditorLogs = true;
#endif

    static void Write(Level level, std::string_view text);
    template <class First, class... Rest>
    static void Write(Level level, std::string_view format, const First& first, const Rest&... rest) {
        Write(level, Format(format, first, rest...));
    }

    static inline bool _isOpenLog = true;
    static inline bool _isOpenError = true;
    static inline bool _isOpenWarning = true;
};

}  // namespace wk
