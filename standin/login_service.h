#pragma once

#include <functional>
#include <string>

#include "engine/io/http_client.h"

namespace wk::standin {

class World;

/// Answers one HTTP request: the pre-login, the login, the announcements, or the channel's word that an
/// order is paid. `openSession` gives the token for a uid.
HttpResponse ServeHttp(World& world, const HttpRequest& request,
                       const std::function<std::string(const std::string& uid)>& openSession);

}  // namespace wk::standin
