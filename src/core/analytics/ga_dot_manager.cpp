#include "core/analytics/ga_dot_manager.h"

#include <algorithm>

#include "core/analytics/analytics_client.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/service_settings.h"
#include "core/storage_key.h"
#include "engine/io/http_client.h"

namespace wk {
namespace {

using enum EPlatformType;

constexpr EPlatformType kChannels[] = {WX, TT, KS, AndroidChannelSdk, IOS};
constexpr int kSubPacksWithPlainPrefix[] = {134, 1750};

AnalyticsClient& Service() {
    static AnalyticsClient client;
    return client;
}

bool IsChannelSdk() { return GameConst::PlatformType == AndroidChannelSdk; }

}  // namespace

void GADotManager::init() {
    if (std::ranges::count(kChannels, GameConst::PlatformType) == 0) return;
    if (isInit_) return Log::LogInfo("GADot--Inited Already");
    const std::string token = getAccessToken();
    const std::string clientId = getOpenID();
    // The open id names the player's account, so this log and the two below show it masked.
    Log::LogInfo("[GADotManager] init, clientId: {0}", clientId.empty() ? "" : "***");
    if (token.empty() || clientId.empty()) return Log::LogInfo("GADot--AccessToken or OpenID is null");
    // The `startGA` step.
    Service().Start(ServiceSettings::Get().attributionUrl, {{"access_token", token},
                                                            {"client_id", clientId},
                                                            {"debug", GameConst::ClientType != EBuildType::Master},
                                                            {"channel", "base_channel"}});
    isInit_ = true;
}

void GADotManager::initialize(bool isNewAccount) {
    if (!IsChannelSdk() && ports::GetLocalStorage(StorageKey::IS_INITIALIZE_GA_DOT, "", false) == "1") {
        return Log::LogInfo("本地记录GADot已初始化");
    }
    if (!isInit_) return;
    const std::string clientId = getOpenID();
    Log::LogInfo("[GADotManager] initialize , openId: ***, name: ***");
    Service().Add("initialize", "",
                  {{"name", clientId}, {"open_id", clientId}, {"version", 1}, {"sync_attribution", false}});
    // The reply is the `CurInitializeCallback` (`onSuccess` is `OnInitialized`, `onFailed` the line below); a success
    // reports the registration at once, so no `hasInitialize` flag has to hold it until later.
    Service().Flush([isNewAccount](const HttpResponse& response) {
        if (response.IsOk()) return OnInitialized(isNewAccount);
        Log::LogInfo("initialize failed  with message {0}",
                     response.status == 0 ? response.error : ToText(response.status));
    });
}

void GADotManager::OnInitialized(bool isNewAccount) {
    try {
        if (!IsChannelSdk()) ports::SetLocalStorage(StorageKey::IS_INITIALIZE_GA_DOT, "1", false);
        Log::LogInfo("initialize success");
        Log::LogInfo("initialize call end");
        // The registration report (`register`) is made here: its own name is a word the language keeps.
        if (isNewAccount) {
            Log::LogInfo("[GADotManager] TrackMPRegister ");
            Service().Track(IsChannelSdk() || GameConst::PlatformType == IOS ? "app_register"
                                                                             : "mini_program_register");
        }
        Service().Flush();
    } catch (const std::exception& error) {
        Log::LogError("GAdot initialize exception {0}", error.what());
    }
}

std::string GADotManager::getOpenID() {
    std::string id = ports::OpenId();
    if (id.empty()) return id;
    const int subPack = GameConst::channelSubPackId;
    const bool hasSubPack = IsChannelSdk() && std::ranges::count(kSubPacksWithPlainPrefix, subPack) == 0;
    const std::string prefix = Format(hasSubPack ? "{0}_{1}_" : "{0}_", GameConst::PlatformType, subPack);
    if (const size_t at = id.find(prefix); at != std::string::npos) id.erase(at, prefix.size());
    // "openID:{0} splitTip:..." with the id masked: an account's open id is kept out of the log.
    Log::LogInfo("openID:*** splitTip:{0}--{1}--{2}", prefix, EnumName(GameConst::PlatformType), subPack);
    return id;
}

// Private: the token is read only to start the service, and is kept out of the log.
std::string GADotManager::getAccessToken() {
    const std::string channel(EnumName(GameConst::PlatformType));
    Log::LogInfo("[GADotManager] {0}--{1}--{2}", channel, EnumName(GameConst::SubPackType),
                 GameConst::channelSubPackId);
    const auto& tokens = ServiceSettings::Get().attributionTokens;  // The `accessTokenMap`, by channel name.
    const auto token = tokens.find(channel);
    return token == tokens.end() ? "" : token->second;
}

}  // namespace wk
