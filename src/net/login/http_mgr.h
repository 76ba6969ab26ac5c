#pragma once

#include <string>

#include "engine/task/task.h"

namespace wk {

/// Requests to the login service. Bodies and replies carry tokens, so neither is logged.
class HttpMgr {
public:
    /// Posts JSON to a route of GameConst::TerminalAPI. The result is the reply, or empty unless the status is 200.
    static Task<std::string> StartReq(std::string routePath, std::string request);
};

}  // namespace wk
