/*
 * Answers the HTTP calls that lead up to the game socket, and the payment confirmations. Pre-login
 * and login both begin with Identify, which turns the request's credentials into the open id that
 * the account is stored under. Login then settles which player the account has on the chosen
 * server, creating one if needed, and gets that player's token from openSession. A Refusal thrown
 * on the way becomes an ordinary reply with its code in the body, while a JSON error becomes a
 * bare 400.
 */
#include "standin/login_service.h"

#include "standin/feature.h"
#include "standin/features/account_deletion.h"
#include "standin/features/orders.h"
#include "standin/features/switches.h"

namespace wk::standin {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kServerCount = 3;
constexpr int kStatusNew = 1;
constexpr std::size_t kOpenIdBytes = 16;
// Counted in hex digits, so the channel uid covers the first 8 bytes of the digest.
constexpr std::size_t kChannelUidDigits = 16;

/// Kept under the channel's uid.
struct ChannelAccount {
    std::string openId;
    WK_STATE(ChannelAccount, openId)
};

/// Kept under the open id, which is secret: it alone logs the account in.
struct Account {
    int lastServerId = 0;
    std::map<int, std::string> uidByServer;
    WK_STATE(Account, lastServerId, uidByServer)
};

/// The local channel's token is the device id and a nonce, and its uid is a digest of that device id.
bool IsChannelToken(const std::string& channelUid, const std::string& token) {
    // Only the part before the first dot is hashed, so "abc.1" and "abc.2" give the same uid.
    // Without a dot, find returns npos and the whole token is hashed.
    const std::string digest = Crypto::ToHex(Crypto::Sha256(token.substr(0, token.find('.'))));
    return Crypto::SecretsEqual(channelUid, digest.substr(0, kChannelUidDigits));
}

/// The open id of whoever sent the request. A channel user who is new gets an account.
std::string Identify(World& world, const Json& request) {
    const std::string id = request.value("OpenID", "");
    const std::string token = request.value("OpenToken", "");
    if (token.empty()) {
        // Zero means that no account was set up under this id, since a new account starts at 1
        // below and Login stores only 1 to 3.
        Require(world.Shared<Account>(id).lastServerId != 0, "账号不存在，请重新登录",
                Configs::ERROR_CODE_INVALID_OPENID);
        return id;
    }
    Require(IsChannelToken(id, token), "渠道账号验证失败", Configs::ERROR_CODE_INVALID_TOKEN);
    // A reference into the stored state: assigning to it below is what saves the new open id.
    std::string& openId = world.Shared<ChannelAccount>(id).openId;
    if (openId.empty()) {
        openId = Crypto::ToHex(Crypto::RandomBytes(kOpenIdBytes));
        world.Shared<Account>(openId).lastServerId = 1;
    }
    return openId;
}

Json PreLogin(World& world, const Json& request) {
    const std::string openId = Identify(world, request);
    const Account& account = world.Shared<Account>(openId);

    // An explicit array, so that an account without players sends [] and not null.
    Json played = Json::array();
    for (const auto& [serverId, uid] : account.uidByServer) {
        Player* player = world.FindPlayer(uid);
        if (player && SettleDeletion(*player, false)) {
            played.push_back({{"ServerId", serverId}, {"PlayerLevel", player->Role().level()}, {"Uid", uid}});
        }
    }
    Json servers = Json::array();
    for (int id = 1; id <= kServerCount; ++id) {
        servers.push_back({{"ServerId", id}, {"Status", kStatusNew}, {"ServerCount", world.PlayersOn(id)}});
    }
    // IsCreateNewAccount looks at all servers here but at the chosen one in Login: an account with
    // a player on server 1 only gets false here, then true on its first login to server 2.
    return {{"OpenId", openId},
            {"LastLoginServerId", account.lastServerId},
            {"FirstIdleServer", kServerCount},
            {"RecommendServerList", played},
            {"ServerInfoMap", {{"1-10", {{"List", servers}}}}},
            {"IsCreateNewAccount", account.uidByServer.empty()},
            {"EnableTiShen", false}};
}

Json Login(World& world, const Json& request, const std::function<std::string(const std::string&)>& openSession) {
    const std::string openId = Identify(world, request);
    const int serverId = request.value("ServerGroupId", 0);
    const int channelId = request.value("ChannelID", 0);
    // A missing ServerGroupId reads as 0 and is refused here, before the account's last server
    // changes.
    Require(serverId >= 1 && serverId <= kServerCount && channelId >= 0, "该服务器尚未开放",
            Configs::ERROR_CODE_SERVER_NO_OPEN);

    Account& account = world.Shared<Account>(openId);
    account.lastServerId = serverId;
    // Inserts an empty uid on the first login to this server; the reference lets a new player's
    // uid replace it in the account.
    std::string& uid = account.uidByServer[serverId];
    Player* player = world.FindPlayer(uid);
    const bool isNew = player == nullptr || !SettleDeletion(*player, true);
    if (isNew) uid = world.CreatePlayer(channelId, serverId).Uid();
    // The lobby address keeps the world's URL from "://" on, with ws as the scheme.
    return {{"OpenID", openId},
            {"UserId", uid},
            {"Token", openSession(uid)},
            {"LobbyServerAddr", "ws" + world.Url().substr(world.Url().find("://")) + "/game"},
            {"IsOpenAirplane", world.Shared<DemoRoad>().open},
            {"IsCreateNewAccount", isNew}};
}

Json Announcements() {
    const Json welcome = {
        {"Id", "welcome"},
        {"Title", "欢迎来到坚城守卫"},
        {"Content",
         "指挥官，城墙之外的怪潮已经集结！\n\n守住每一波进攻，在战斗间隙从三个技能中选出最合适的一个，"
         "把它们搭配成席卷战场的风暴。\n\n这是运行在本机的服务器：进度保存在你的电脑上，所有充值都不会产生真实费用。"},
        {"TabText", "欢迎"}};
    return {{"List", Json::array({welcome})}};
}

HttpResponse Reply(int code, const std::string& message, const Json& data) {
    return {.status = kOk, .body = Json{{"Code", code}, {"Message", message}, {"Data", data}}.dump()};
}

}  // namespace

HttpResponse ServeHttp(World& world, const HttpRequest& request,
                       const std::function<std::string(const std::string& uid)>& openSession) {
    const std::string& route = request.url;
    try {
        if (route == "/api/user/prelogin") return Reply(0, "", PreLogin(world, Json::parse(request.body)));
        if (route == "/api/user/login") return Reply(0, "", Login(world, Json::parse(request.body), openSession));
        if (route == "/api/comm/announcement") return Reply(0, "", Announcements());
        if (route.starts_with(kPaymentRoute)) return {.status = ConfirmPayment(world, route) ? kOk : kNotFound};
        return {.status = kNotFound};
    } catch (const Refusal& refusal) {
        return Reply(refusal.status, refusal.what(), nullptr);
    } catch (const Json::exception&) {
        // Reached for a body that does not parse and for a field of the wrong type, such as
        // ServerGroupId sent as a string.
        return {.status = kBadRequest};
    }
}

}  // namespace wk::standin
