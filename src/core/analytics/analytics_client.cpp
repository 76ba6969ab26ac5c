#include "core/analytics/analytics_client.h"

#include <utility>

#include "core/app_events.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "core/timer_mgr.h"
#include "core/util/time_utils.h"
#include "engine/io/crypto.h"
#include "engine/io/http_client.h"

namespace wk {
namespace {

constexpr char kDistinctIdKey[] = "ANALYTICS_DISTINCT_ID";
constexpr char kInstallReportedKey[] = "ANALYTICS_INSTALL_REPORTED_";
constexpr size_t kBatchSize = 30;
constexpr float kFlushSeconds = 15;
constexpr int kTimeoutSeconds = 10;

}  // namespace

void AnalyticsClient::Start(std::string url, TAProperties header) {
    started_ = true;
    url_ = std::move(url);
    header_ = std::move(header);
    if (url_.empty()) return batch_.clear();

    if (ports::GetLocalStorage(kInstallReportedKey + url_, "", false).empty()) {
        ports::SetLocalStorage(kInstallReportedKey + url_, "1", false);
        Track("app_install");
    }
    Track("app_start");
    TimerMgr::AddUnscale(kFlushSeconds, [this](int) { Flush(); }, true, kFlushSeconds);
    EventDispatcher::Add(kOnChangeLogicScene, [this](const std::string&, const std::string& scene) {
        if (scene == scene_) return;  // Each change is announced twice.
        if (!scene_.empty()) Track("scene_unloaded", {{"scene_name", scene_}});
        scene_ = scene;
        Track("scene_loaded", {{"scene_name", scene_}});
    });
    EventDispatcher::Add(kOnApplicationQuit, [this] {
        Track("app_end");
        Flush();
    });
}

void AnalyticsClient::Add(const std::string& type, const std::string& name, TAProperties properties) {
    if (started_ && url_.empty()) return;
    batch_.push_back({{"type", type},
                      {"name", name},
                      {"time", TimeUtils::GetCurTimeStamp()},
                      {"account_id", accountId},
                      {"properties", properties}});
    if (batch_.size() >= kBatchSize) Flush();
}

void AnalyticsClient::Track(const std::string& eventName, TAProperties properties) {
    properties.insert(superProperties.begin(), superProperties.end());
    Add("track", eventName, std::move(properties));
}

void AnalyticsClient::Flush(std::function<void(const HttpResponse&)> onDone) {
    if (url_.empty() || batch_.empty()) return;
    TAProperties body = header_;
    body["distinct_id"] = DistinctId();
    body["records"] = std::exchange(batch_, {});
    Http::Send({.method = HttpRequest::Method::Post,
                .url = url_,
                .headers = {{"Content-Type", "application/json; charset=utf-8"}},
                .body = TAValue(body).Json(),
                .timeoutSeconds = kTimeoutSeconds},
               std::move(onDone));
}

std::string AnalyticsClient::DistinctId() {
    std::string id = ports::GetLocalStorage(kDistinctIdKey, "", false);
    if (id.empty()) {
        id = Crypto::NewGuid();
        ports::SetLocalStorage(kDistinctIdKey, id, false);
    }
    return id;
}

}  // namespace wk
