#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/analytics/ta_value.h"

namespace wk {

struct HttpResponse;

/// Batches records and posts them as JSON to one analytics service. It must live as long as the process.
class AnalyticsClient {
public:
    /// Records made before this are kept for it; with an empty address nothing is kept or sent from then on.
    /// Application start and end, install and scene changes are reported by themselves. A crash is not: it ends the
    /// process before anything could be sent, and the error-log upload reports the failures it catches.
    void Start(std::string url, TAProperties header);
    void Add(const std::string& type, const std::string& name, TAProperties properties = {});
    void Track(const std::string& eventName, TAProperties properties = {});
    /// Sends what is waiting. A batch that fails is lost.
    void Flush(std::function<void(const HttpResponse&)> onDone = {});

    /// Names this device across runs.
    static std::string DistinctId();

    std::string accountId;
    /// Added to every later event.
    TAProperties superProperties;

private:
    bool started_ = false;
    std::string url_;
    TAProperties header_;
    std::vector<TAProperties> batch_;
    std::string scene_;
};

}  // namespace wk
