#include "debug/test_login.h"

#include <nlohmann/json.hpp>

#include "core/game_const.h"
#include "core/log/log.h"
#include "core/service_settings.h"
#include "engine/base/time.h"
#include "engine/io/http_client.h"

namespace wk {
namespace {

constexpr int kSelfAccount = 2;  // The login type `SelfAccount`.
constexpr int kOtherOS = 3;      // The `PHONE_OS` value `Others`.
constexpr int kAccepted = 200;

/// Local time in units of 100 nanoseconds since the year 1.
std::string LocalTicks() {
    constexpr int64_t kSecondsBefore1970 = 62'135'596'800;
    const int64_t now = Time::UtcMilliseconds();
    return ToText((now + (kSecondsBefore1970 + Time::LocalOffsetSeconds(now / 1000)) * 1000) * 10'000);
}

HttpRequest LoginRequest() {
    const ServiceSettings& settings = ServiceSettings::Get();
    const nlohmann::ordered_json body = {{"OpenID", settings.devOpenId},
                                         {"LoginType", kSelfAccount},
                                         {"ChannelID", EPlatformType::Test},
                                         {"OS", kOtherOS},
                                         {"Version", "1.0.0"},
                                         {"DeviceId", "TEST123456789"}};
    return {.method = HttpRequest::Method::Post,
            .url = settings.devLoginUrl + "/api/user/login",
            .headers = {{"Content-Type", "application/json; charset=utf-8"},
                        {"encoding", "json"},
                        {"unique", LocalTicks()},
                        {"sign", LocalTicks()}},
            .body = body.dump(2)};
}

/// Fields of another type count as absent: the reply comes from outside.
std::string TextOf(const nlohmann::json& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_string() ? found->get<std::string>() : "";
}

int64_t NumberOf(const nlohmann::json& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

/// What came of the exchange besides its status: why the transport failed, or that it went through.
std::string ResultKind(const HttpResponse& answer) {
    if (answer.cancelled) return "cancelled";
    return answer.error.empty() ? "done" : answer.error;
}

}  // namespace

Task<bool> TestLogin::SendHttp() {
    // The request names the account and the reply holds its token, so neither is logged.
    const HttpResponse answer = co_await Http::Fetch(LoginRequest());
    // The reply, ResponseComm: its Code, and the LoginResponse in Data.
    const auto reply = nlohmann::json::parse(answer.body, nullptr, false);
    const int code = answer.IsOk() && reply.is_object() ? reply.value("Code", 0) : 0;
    Log::LogInfo("Test login: status {0}, result {1}, Code {2}", answer.status, ResultKind(answer), code);
    if (code != kAccepted || !reply.value("Data", nlohmann::json()).is_object()) co_return false;

    const nlohmann::json& data = reply["Data"];
    response = {.OpenID = TextOf(data, "OpenID"),
                .UserId = TextOf(data, "UserId"),
                .Token = TextOf(data, "Token"),
                .LobbyServerAddr = TextOf(data, "LobbyServerAddr"),
                .ServerRegion = TextOf(data, "ServerRegion"),
                .ServerUTC = NumberOf(data, "ServerUTC"),
                .ServerNowTime = NumberOf(data, "ServerNowTime")};
    Connect(response.LobbyServerAddr);
    co_return true;
}

// The engine WebSocket is the `WebSocketClient`; making it connects, as its `SendConnect` would.
void TestLogin::Connect(const std::string& lobbyAddr) {
    client = std::make_unique<WebSocket>(
        lobbyAddr,
        WebSocket::Events{.onOpen = [] { Log::LogInfo("Test login: connected"); },
                          .onMessage = [](const std::string&, bool) {},
                          .onClose = [](int closeCode,
                                        const std::string&) { Log::LogInfo("Test login: closed with {0}", closeCode); },
                          .onError = [](const std::string& message) { Log::LogError("Test login: {0}", message); }});
}

}  // namespace wk
