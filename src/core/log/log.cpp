#include "core/log/log.h"

#include <utility>

#include "config/enums/system_function.h"
#include "core/log/log_recoder_manager.h"
#include "core/ports.h"
#include "core/service_settings.h"
#include "engine/base/engine_log.h"

namespace wk {
namespace {

/// The function switch by which the server asks for the client's errors.
constexpr int kErrorReportFunction = Configs::SYSTEM_FUNCTION_STACKLOG;

/// Queues the engine's errors for upload: the `Log::RecorderReceivedLog` handler, kept out of the class because only
/// the engine's log notification calls it.
void RecorderReceivedLog(const std::string& text, const std::string& stackTrace, LogType type) {
    if (type == LogType::Error || type == LogType::Exception) LogRecoderManager::Record(text, stackTrace);
}

}  // namespace

void Log::Write(Level level, std::string_view text) {
    constexpr LogType kTypes[] = {LogType::Info, LogType::Warning, LogType::Error};
    EngineLog::Write(kTypes[ToInt(level)], std::string(text));
}

void Log::LogException(const std::exception& error) {
    const auto* ours = dynamic_cast<const Error*>(&error);
    if (_isOpenError) EngineLog::Write(LogType::Exception, error.what(), ours ? ours->Where() : "");
}

void Log::MustLog(std::string_view text) {
    Write(Level::Info, text);
    RecordLog(text);
}

void Log::RecordLog(std::string_view text) {
    if (LogRecoderManager::isOpenLogRecoder) LogRecoderManager::Record(text, "");
}

void Log::LogToServer(std::string_view text) {
    if (ports::IsFunctionOpen(kErrorReportFunction)) ports::ReportClientError(Format("前端上报Error日志:{0}", text));
}

void Log::SetLogSwitcher(bool info, bool error, bool warning) {
    Write(Level::Info, "setLogSwitcher:{0},{1},{2}", info, error, warning);
    _isOpenLog = info;
    _isOpenError = error;
    _isOpenWarning = warning;
}

void Log::StartRecorder() {
    if (LogRecoderManager::isOpenLogRecoder) return;
    ServiceSettings::Get();  // Bad settings must fail here, not inside the handler of their own error.
    LogRecoderManager::isOpenLogRecoder = true;
    EngineLog::OnMessage().Add(RecorderReceivedLog);
}

}  // namespace wk
