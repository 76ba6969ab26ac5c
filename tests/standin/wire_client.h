#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/http_client.h"
#include "engine/io/io.h"
#include "engine/io/web_socket.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/session/cmdpkg.pb.h"
#include "proto/session/ctl.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "standin/feature.h"
#include "standin/server.h"

namespace wk::standin {

inline HttpResponse Post(const std::string& url, const std::string& body) {
    const auto exchange = Http::Fetch({.method = HttpRequest::Method::Post, .url = url, .body = body});
    Io::Poll();
    return exchange.Result();
}

/// The least that speaks the protocol: a logged-in socket whose calls return their answers.
class WireClient {
public:
    WireClient(const Server& server, const std::string& device) {
        const nlohmann::json request = {{"OpenID", Crypto::ToHex(Crypto::Sha256(device)).substr(0, 16)},
                                        {"OpenToken", device + ".nonce"},
                                        {"ChannelID", 900},
                                        {"ServerGroupId", 1}};
        const auto data = nlohmann::json::parse(Post(server.Url() + "/api/user/login", request.dump()).body).at("Data");
        login.set_token(data.at("Token").get<std::string>());
        login.set_uid(data.at("UserId").get<std::string>());
        address_ = data.at("LobbyServerAddr");
        Connect();
        Call<md::CMD_LOGIN>(login);
    }

    /// Opens a new socket, not yet logged in.
    void Connect() {
        packets_.clear();
        socket_.emplace(address_, WebSocket::Events{.onMessage = [this](const std::string& data, bool) {
                            packets_.push_back(ParseMessage<cmdpkg::CmdPacket>(data));
                        }});
        Io::Poll();
    }

    /// Logs in on a new socket as the game's reconnect does: once the login is answered the game sends its pending
    /// table again, here that login alone, and the server holds newer requests until then.
    void Reconnect() {
        Connect();
        Call<md::CMD_LOGIN>(login);
        SendAgain<md::CMD_LOGIN>(serial, login);
        Io::Poll();
    }

    /// Sends a request without waiting for its answer; its serial.
    template <md::CMD kId>
    uint32_t SendAlone(const RequestOf<kId>& request = {}) {
        SendAgain<kId>(++serial, request);
        return serial;
    }

    /// Sends a request under a serial of its own choosing, as a resend after a reconnect does.
    template <md::CMD kId>
    void SendAgain(uint32_t serialSent, const RequestOf<kId>& request = {}) {
        cmdpkg::CmdPacket packet;
        packet.mutable_head()->set_cmd(kId);
        packet.mutable_head()->set_serial(serialSent);
        packet.set_body(request.SerializeAsString());
        socket_->Send(packet.SerializeAsString());
    }

    /// The serials that the responses since the last call or connect answered, in the order that they came.
    std::vector<uint32_t> Answered() {
        Io::Poll();
        std::vector<uint32_t> serials;
        for (const auto& packet : packets_) {
            if (packet.head().serial() != 0) serials.push_back(packet.head().serial());
        }
        return serials;
    }

    /// The response; empty when `status` is not 0.
    template <md::CMD kId>
    ResponseOf<kId> Call(const RequestOf<kId>& request = {}) {
        packets_.clear();
        SendAlone<kId>(request);
        Io::Poll();
        const auto found = std::ranges::find(packets_, serial, [](const auto& each) { return each.head().serial(); });
        status = found == packets_.end() ? -1 : static_cast<int>(found->head().statuscode());
        refusal = found != packets_.end() && status != 0 ? ParseMessage<md::SError>(found->body()).text() : "";
        return ParseMessage<ResponseOf<kId>>(status == 0 ? found->body() : "");
    }

    /// The notices of one kind that came with the last call, or since.
    template <md::CMD_NOTICE kId>
    std::vector<NoticeOf<kId>> Notices() {
        Io::Poll();
        std::vector<NoticeOf<kId>> notices;
        for (const auto& packet : packets_) {
            if (packet.head().cmd() == kId) notices.push_back(ParseMessage<NoticeOf<kId>>(packet.body()));
        }
        return notices;
    }

    md::Login login;
    uint32_t serial = 0;
    int status = 0;       ///< Of the last call; -1 when it was not answered.
    std::string refusal;  ///< The text shown to the player when the last call was refused.

private:
    std::string address_;
    std::optional<WebSocket> socket_;
    std::vector<cmdpkg::CmdPacket> packets_;
};

/// A normal level's result that names `kinds` kinds of kill, one of each: a request as large as one likes.
inline md::UpdateBattleLevelResult ResultOfKinds(int kinds) {
    md::UpdateBattleLevelResult result;
    result.set_level(1);
    result.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
    for (int kind = 1; kind <= kinds; ++kind) {
        auto& entry = *result.add_killmonstermap();
        entry.set_key(kind);
        entry.set_value(1);
    }
    return result;
}

}  // namespace wk::standin
