#include "app/version_check.h"

#include <nlohmann/json.hpp>

#include "core/game_const.h"
#include "core/log/log.h"
#include "core/res/res_config.h"
#include "core/service_settings.h"
#include "core/text/text_utils.h"
#include "engine/io/http_client.h"

namespace wk {
namespace {

constexpr int kTimeoutSeconds = 10;

/// Empty when this build does not ask.
std::string VersionEndpoint() {
    using enum EPlatformType;
    const EPlatformType channel = GameConst::PlatformType;
    if (GameConst::ClientType != EBuildType::Master) return "";
    if (channel == Platform4399 || channel == Yuewen || channel == PlatformRV) return "";
    return channel == HW ? ServiceSettings::Get().versionUrlHW : ServiceSettings::Get().versionUrl;
}

/// The body of ClientEntrance's version request, from the build's settings.
struct GetH5VersionRequest {
    int channelId = ToInt(GameConst::PlatformType);
    std::string version = GameConst::CodeVersion;
    int subPackType = ToInt(GameConst::SubPackType);
    int channelSubPackId = GameConst::channelSubPackId;

    /// Compact, with the keys in field order.
    std::string ToJson() const {
        const nlohmann::ordered_json body = {{"channelId", channelId},
                                             {"version", version},
                                             {"subPackType", subPackType},
                                             {"channelSubPackId", channelSubPackId}};
        return body.dump();
    }
};

HttpRequest VersionRequest(const std::string& endpoint) {
    return {.method = HttpRequest::Method::Post,
            .url = endpoint,
            .headers = {{"Content-Type", "application/json; charset=utf-8"}, {"encoding", "json"}},
            .body = GetH5VersionRequest().ToJson(),
            .timeoutSeconds = kTimeoutSeconds};
}

/// Takes "resource version|resource path|login service", with or without quotes; false for anything shorter.
bool Adopt(std::string reply) {
    std::erase(reply, '"');
    const std::vector<std::string> fields = MyUtils::Split(reply, "|");
    if (fields.size() < 3) return false;
    GameConst::ResVersion = fields[0];
    GameConst::CdnResPath = fields[1];
    // A login service named on the command line holds over the version server's, as it does over the build's.
    GameConst::TerminalAPI = GameConst::overrides.terminalAPI.value_or(fields[2]);
    return true;
}

}  // namespace

Task<> GetResVersion(int attempts) {
    Log::LogInfo("请求资源版本协程开始");
    const HttpRequest request = VersionRequest(VersionEndpoint());
    for (; attempts > 0 && !request.url.empty(); --attempts) {
        Log::LogInfo("请求资源版本 ::: " + request.body);
        const HttpResponse response = co_await Http::Fetch(request);
        Log::LogInfo("资源版本返回结果: responseCode={0}, msg={1}", response.status, response.body);
        // An answer that cannot be read counts as a failed one, so an empty body is not asked for again without end.
        if (response.IsOk() && Adopt(response.body)) break;
    }
    // When every attempt failed the build's own addresses stay: empty ones would leave no login service to reach.
    ResConfig::CDN_RESPATH = GameConst::CdnResPath;
    Log::LogInfo("版本信息 CdnResPath:::{0} ResVersion:::{1} ServerPath:::{2}", GameConst::CdnResPath,
                 GameConst::ResVersion, GameConst::TerminalAPI);
}

}  // namespace wk
