#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/task/task.h"

namespace wk {

/// One HTTP(S) exchange to make. Other schemes are refused and certificates are always verified.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int timeoutSeconds = 0;  ///< Real time; 0 waits for ever.
    std::size_t maxReplyBytes = 16 << 20;
};

/// The outcome of an exchange. A transport failure has status 0 and says why in `error`.
struct HttpResponse {
    int status = 0;
    std::string body;
    std::string error;
    bool cancelled = false;  ///< Ended by Io::CancelPending, whatever had come of the answer.

    bool IsOk() const { return status == 200; }
};

namespace Http {

/// Starts an exchange. `onDone` may be empty; otherwise it runs once, in a later Io::Poll.
void Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone);

/// The awaitable form of Send.
Task<HttpResponse> Fetch(HttpRequest request);

}  // namespace Http
}  // namespace wk
