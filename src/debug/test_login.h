#pragma once

#include <memory>

#include "engine/io/web_socket.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "ui/controls/text_link_helper.h"

namespace wk {

/// For developers' scenes: logs the settings' test account in and opens its game connection, past the login screen.
class TestLogin : public Component {
public:
    /// The login service's answer to an accepted login.
    struct LoginResponse {
        std::string OpenID;
        std::string UserId;
        std::string Token;
        /// The game server's WebSocket address.
        std::string LobbyServerAddr;
        std::string ServerRegion;
        int64_t ServerUTC = 0;
        int64_t ServerNowTime = 0;
    };

    /// One attempt. Tells whether the login was accepted and the connection is being opened.
    Task<bool> SendHttp();
    /// Opens the game connection in place of any before.
    void Connect(const std::string& lobbyAddr);

    /// The last accepted login.
    LoginResponse response;

private:
    std::unique_ptr<WebSocket> client;
};

/// For developers' scenes: a rich text whose links are tried out, and the helper that handles their clicks.
class TestTextLink : public Component {
public:
    Ref<Text> text;
    Ref<TextLinkHelper> linkHelper;
};

}  // namespace wk
