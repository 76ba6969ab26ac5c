#pragma once

#include <memory>

#include "engine/io/web_socket.h"
#include "engine/scene/component.h"

namespace wk {

/// For developers' scenes: logs the settings' test account in and opens its game connection, past the login screen.
class TestLogin : public Component {
public:
    /// One attempt. Tells whether the login was accepted and the connection is being opened.
    Task<bool> SendHttp();

private:
    std::unique_ptr<WebSocket> client_;
};

}  // namespace wk
