/*
 * Turns login requests into JSON text and reply text into typed records, and decides whether a
 * redirect may be followed. A reply is parsed into a JSON tree, and Record looks up its members
 * while ReadLogin or ReadPreLogin copies the values out. ParseReply runs these steps for both
 * kinds of reply and turns a JSON error in any of them into an empty result. Records only refer
 * into the tree, so none may outlive the one local to ParseReply.
 */
#include "net/login/login_protocol.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/io/url.h"
#include "net/session/message_text.h"

namespace wk {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxRedirects = 5;
// Depth counts from 0 at the root. The deepest values read here, a server's fields under Data,
// ServerInfoMap, its group and List, are at depth 6, so the limit cuts nothing that is used.
constexpr int kMaxJsonDepth = 16;

// Invalid UTF-8 in a string becomes U+FFFD, where the default handler would throw out of ToJson or
// ToLogText. An indent of -1 gives a single line.
std::string Dump(const Json& json, int indent) { return json.dump(indent, ' ', false, Json::error_handler_t::replace); }

/// The members of a JSON object. An absent or null member reads as its default; one of the wrong type throws.
class Record {
public:
    Record(const Json& json, bool ignoreCase)
        : members_(json.get_ref<const Json::object_t&>()), ignoreCase_(ignoreCase) {}

    // Scans in order and takes the first match that is not null: ignoring case, {"code": null,
    // "Code": 5} yields 5. The pointer is into the parsed tree.
    const Json* Find(std::string_view key) const {
        const auto sameLetter = [this](unsigned char a, unsigned char b) {
            return a == b || (ignoreCase_ && std::tolower(a) == std::tolower(b));
        };
        for (const auto& [name, value] : members_) {
            if (!value.is_null() && std::ranges::equal(name, key, sameLetter)) return &value;
        }
        return nullptr;
    }

    std::string Text(std::string_view key) const { return Get<std::string>(key); }
    bool Flag(std::string_view key) const { return Get<bool>(key); }
    /// Read as a double and clamped: a number past int's range from the service would make the conversion undefined.
    int Int(std::string_view key) const {
        // 3e9 becomes 2147483647, and 2.9 is cut to 2.
        return static_cast<int>(std::clamp<double>(Get<double>(key), INT32_MIN, INT32_MAX));
    }

    std::vector<Record> List(std::string_view key) const {
        std::vector<Record> records;
        if (const Json* list = Find(key)) {
            for (const Json& element : list->get_ref<const Json::array_t&>()) records.push_back(Child(element));
        }
        return records;
    }

    Record Child(const Json& json) const { return {json, ignoreCase_}; }

private:
    template <class T>
    T Get(std::string_view key) const {
        const Json* value = Find(key);
        return value ? value->get<T>() : T();
    }

    const Json::object_t& members_;
    bool ignoreCase_;
};

LoginResponse ReadLogin(const Record& data) {
    // Filled by position, so the order must follow LoginResponse's members: two strings swapped
    // would still compile.
    return {data.Text("OpenID"),          data.Text("UserId"),         data.Text("Token"),
            data.Text("LobbyServerAddr"), data.Flag("IsOpenAirplane"), data.Flag("IsCreateNewAccount")};
}

PreLoginResponse ReadPreLogin(const Record& data) {
    PreLoginResponse response{.OpenId = data.Text("OpenId"),
                              .LastLoginServerId = data.Int("LastLoginServerId"),
                              .FirstIdleServer = data.Int("FirstIdleServer"),
                              .IsCreateNewAccount = data.Flag("IsCreateNewAccount"),
                              .EnableTiShen = data.Flag("EnableTiShen")};
    for (const Record& played : data.List("RecommendServerList")) {
        response.RecommendServerList.push_back({played.Int("ServerId"), played.Int("PlayerLevel"), played.Text("Uid")});
    }
    const Json* groups = data.Find("ServerInfoMap");
    if (groups == nullptr) return response;
    for (const auto& [key, group] : groups->get_ref<const Json::object_t&>()) {
        // A group without servers keeps its entry, with an empty list.
        auto& servers = response.ServerInfoMap.emplace_back(key, std::vector<ServerInfo>()).second;
        for (const Record& server : data.Child(group).List("List")) {  // A `ServerInfoList`
            const auto status = static_cast<SERVER_STATUS>(server.Int("Status"));
            servers.push_back({server.Int("ServerId"), status, server.Int("ServerCount")});
        }
    }
    return response;
}

template <class Payload>
std::optional<ServiceReply<Payload>> ParseReply(const std::string& text, bool ignoreCase,
                                                Payload (*readData)(const Record&)) {
    // A wrongly typed member that is read, even in a single server of the list, gives up the whole
    // reply and not just that entry.
    try {
        // Deep nesting is dropped while parsing: copying it would overflow the stack.
        const Json json =
            Json::parse(text, [](int depth, Json::parse_event_t, Json&) { return depth < kMaxJsonDepth; });
        const Record envelope(json, ignoreCase);
        ServiceReply<Payload> reply{.Code = envelope.Int("Code"), .Message = envelope.Text("Message")};
        // Without Data the reply is still returned, so a redirect or an error keeps its Code and
        // Message.
        if (const Json* data = envelope.Find("Data")) reply.Data = readData(envelope.Child(*data));
        return reply;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// ExtraJson needs its double braces: {"SceneID", 7} alone would become an array of two values, not
// an object.
std::string LoginRequest::ToJson() const {
    return Dump({{"OpenID", OpenID},
                 {"OpenToken", OpenToken},
                 {"LoginType", LoginType},
                 {"ChannelID", ChannelID},
                 {"ExtraParams", ExtraParams},
                 {"OS", OS},
                 {"Version", Version},
                 {"TaDistinctId", TaDistinctId},
                 {"DeviceId", DeviceId},
                 {"ServerGroupId", ServerGroupId},
                 {"ExtraJson", {{"SceneID", ExtraJson.SceneID}}}},
                4);
}

std::string AnnouncementReq::ToJson() const {
    return Dump({{"ChannelID", ChannelID}, {"SubChannelId", SubChannelId}}, 4);
}

std::optional<ResponseComm> ParseLoginReply(const std::string& text) { return ParseReply(text, false, ReadLogin); }

std::optional<PreLoginResponseComm> ParsePreLoginReply(const std::string& text) {
    return ParseReply(text, true, ReadPreLogin);
}

// hopsSoFar counts the redirects already followed: 0 to 4 may pass, 5 is refused. From an https
// address only https passes; from an http one either does.
bool MayFollowRedirect(const std::string& from, const std::string& to, int hopsSoFar) {
    const auto source = Url::Parse(from);
    const auto target = Url::Parse(to);
    const bool wasSecure = source && source->IsSecure();
    return hopsSoFar < kMaxRedirects && target && target->IsHttp() && (target->IsSecure() || !wasSecure);
}

// The fields are listed by hand, so a credential added to LoginResponse must be masked if it is
// added here.
std::string MLoginRsp::ToLogText() const {
    const Json data = {{"OpenID", kMasked},
                       {"UserId", rspData.UserId},
                       {"Token", kMasked},
                       {"LobbyServerAddr", rspData.LobbyServerAddr},
                       {"IsOpenAirplane", rspData.IsOpenAirplane},
                       {"IsCreateNewAccount", rspData.IsCreateNewAccount}};
    return Dump(
        {{"code", code}, {"rspData", data}, {"code2", code2}, {"text", text}, {"APIRedirectURL", APIRedirectURL}}, -1);
}

}  // namespace wk
