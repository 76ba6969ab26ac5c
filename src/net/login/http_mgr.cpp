#include "net/login/http_mgr.h"

#include "core/game_const.h"
#include "core/log/log.h"
#include "engine/base/engine_log.h"
#include "engine/base/time.h"
#include "engine/io/http_client.h"

namespace wk {
namespace {

constexpr int kTimeoutSeconds = 5000;

/// The local time in units of 100 ns since the year 1.
std::string LocalTicks() {
    constexpr int64_t kSecondsBefore1970 = 62'135'596'800;
    constexpr int64_t kTicksPerMillisecond = 10'000;
    const int64_t now = Time::UtcMilliseconds();
    return std::to_string((now + (Time::LocalOffsetSeconds(now / 1000) + kSecondsBefore1970) * 1000) *
                          kTicksPerMillisecond);
}

}  // namespace

// The reply is the task's result, where a callback would otherwise hear of it; a caller that does not await the task
// lets the exchange run on unheard.
Task<std::string> HttpMgr::StartReq(std::string routePath, std::string request) {
    const std::string address = GameConst::TerminalAPI + routePath;
    Log::LogInfo("中控请求开始，地址:{0}", address);
    const HttpResponse response = co_await Http::Fetch({.method = HttpRequest::Method::Post,
                                                        .url = address,
                                                        .headers = {{"Content-Type", "application/json; charset=utf-8"},
                                                                    {"encoding", "json"},
                                                                    {"unique", LocalTicks()},
                                                                    {"sign", LocalTicks()}},
                                                        .body = std::move(request),
                                                        .timeoutSeconds = kTimeoutSeconds});
    Log::LogInfo("中控请求结束，状态:{0} {1}", response.status, response.error);
    if (response.IsOk()) co_return response.body;
    EngineLog::Error(Format("ErrorCode:{0}--{1}", response.status, address));
    co_return std::string();
}

}  // namespace wk
