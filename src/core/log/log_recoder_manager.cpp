#include "core/log/log_recoder_manager.h"

#include <algorithm>

#include "core/format.h"
#include "core/game_const.h"
#include "core/ports.h"
#include "core/service_settings.h"
#include "core/util/time_utils.h"
#include "engine/io/http_client.h"
#include "engine/io/url.h"

namespace wk {
namespace {

constexpr int kMostMerged = 100;
constexpr int kTimeoutSeconds = 10;
// From this many waiting entries on, the pace aims to drain the queue in `kDrainSeconds`.
constexpr size_t kBusyQueue = 3;
constexpr float kDrainSeconds = 10;
constexpr float kShortestInterval = 1.5f;

}  // namespace

void LogRecoderManager::Record(std::string_view logString, std::string_view stackTrace) {
    // A build without a log service would only grow the queue: nothing could ever take it.
    if (!ServiceSettings::Get().logEndpoint.empty())
        recoderQueue.push_back({std::string(logString), std::string(stackTrace)});
}

void LogRecoderManager::OnUpdate() {
    timer += TimeUtils::deltaTime;
    if (timer < sendInterval) return;
    timer = 0;
    if (recoderQueue.empty()) return;

    const RecoderData entry = std::move(recoderQueue.front());
    recoderQueue.pop_front();
    int distinctNum = 0;
    for (; distinctNum < kMostMerged && !recoderQueue.empty() && recoderQueue.front() == entry; ++distinctNum)
        recoderQueue.pop_front();
    try {
        Upload(entry, distinctNum);
    } catch (const std::exception&) {
        return;  // Logging this would queue one more upload.
    }
    sendInterval = recoderQueue.size() < kBusyQueue
                       ? kIdleInterval
                       : std::max(kDrainSeconds / static_cast<float>(recoderQueue.size()), kShortestInterval);
}

void LogRecoderManager::Upload(const RecoderData& entry, int distinctNum) {
    const ServiceSettings& settings = ServiceSettings::Get();
    const std::string text =
        entry.logString + (distinctNum > 0 ? Format("\nDistinctNum={0}\n", distinctNum) : "") + entry.stackTrace;
    HttpRequest request;
    // Built whole each time, which needs no `sendContent` builder, nor `_cachePlayerIDStr` and `_playerId` to cache.
    // Escaped: a log text holding "&" or "#" would otherwise cut the query or start fields of its own.
    request.url = Format("{0}/logstores/{1}/track?APIVersion=0.6.0&PlayerID={2}&GameName={3}&LogString={4}",
                         settings.logEndpoint, settings.logStores.at(static_cast<size_t>(GameConst::ClientType)),
                         PercentEncode(ports::Uid()), PercentEncode(GameConst::GameName), PercentEncode(text));
    request.timeoutSeconds = kTimeoutSeconds;
    Http::Send(std::move(request), {});
}

}  // namespace wk
