#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/enums/api_error_code.h"
#include "engine/base/enum.h"

// The login service's routes and JSON records. The fields are named as the keys are.
namespace wk {

namespace HttpRoutePath {
inline constexpr char prelogin[] = "/api/user/prelogin";
inline constexpr char login[] = "/api/user/login";
inline constexpr char announcement[] = "/api/comm/announcement";
// The service's other routes, which this client does not ask.
inline constexpr char reportEvent[] = "/api/comm/reportEventData";
inline constexpr char resVersion[] = "/api/comm/version/h5";
}  // namespace HttpRoutePath

/// The extra data of a login.
struct LoginJsonReq {
    int SceneID = 0;  ///< The platform's launch scene.
};

/// The body of the pre-login and of the login.
struct LoginRequest {
    std::string OpenID;
    std::string OpenToken;
    int LoginType = 0;
    int ChannelID = 0;
    std::string ExtraParams;
    int OS = 0;
    std::string Version;
    std::string TaDistinctId;
    std::string DeviceId;
    int ServerGroupId = 0;
    LoginJsonReq ExtraJson;

    std::string ToJson() const;
};

/// The body of the announcements' request.
struct AnnouncementReq {
    int ChannelID = 0;
    int SubChannelId = 0;

    std::string ToJson() const;
};

struct LoginResponse {
    std::string OpenID;
    std::string UserId;
    std::string Token;
    std::string LobbyServerAddr;
    bool IsOpenAirplane = false;
    bool IsCreateNewAccount = false;
};

WK_ENUM(SERVER_STATUS, Unknown, New, Maintain, Busy);

struct ServerInfo {
    int ServerId = 0;
    SERVER_STATUS Status = SERVER_STATUS::Unknown;
    int ServerCount = 0;
};

struct UserLoginHistoryServerInfo {
    int ServerId = 0;
    int PlayerLevel = 0;
    std::string Uid;
};

struct PreLoginResponse {
    std::string OpenId;
    int LastLoginServerId = 0;
    int FirstIdleServer = 0;
    std::vector<UserLoginHistoryServerInfo> RecommendServerList;
    /// Groups of servers by "first-last", in the reply's order.
    std::vector<std::pair<std::string, std::vector<ServerInfo>>> ServerInfoMap;
    bool IsCreateNewAccount = false;
    bool EnableTiShen = false;
};

/// The envelope of a reply.
template <class Payload>
struct ServiceReply {
    int Code = 0;
    std::string Message;
    std::optional<Payload> Data;

    /// The service took the request; it may still send no data.
    bool IsOk() const { return Code == 0 || Code == 200; }
    bool IsSuccess() const { return IsOk() && Data.has_value(); }
    /// `Message` is then the service's new address.
    bool IsRedirect() const { return Code == 302; }
    bool IsServerFull() const { return Code == Configs::API_ERROR_CODE_SERVER_FULL; }
};
using ResponseComm = ServiceReply<LoginResponse>;
using PreLoginResponseComm = ServiceReply<PreLoginResponse>;

/// None when the text cannot be read. Keys must match exactly.
std::optional<ResponseComm> ParseLoginReply(const std::string& text);
/// None when the text cannot be read. Keys match whatever their case.
std::optional<PreLoginResponseComm> ParsePreLoginReply(const std::string& text);

/// Whether credentials may follow a redirect: to an http(s) address, never out of https, and for a few hops only.
bool MayFollowRedirect(const std::string& from, const std::string& to, int hopsSoFar);

WK_ENUM(ELoginCode, Success, Failed, NetDisconnect, PlatformFailed, TermialError, SocketFailed, LoginMsgFailed,
        APIRedirect, ServerFull);

/// The result of one step of the login road.
struct MLoginRsp {
    ELoginCode code = ELoginCode::Success;
    LoginResponse rspData;
    int code2 = 0;     ///< The login service's code, or the game server's status.
    std::string text;  ///< For the player.
    std::string APIRedirectURL;

    /// JSON with the credentials masked.
    std::string ToLogText() const;
};

}  // namespace wk
