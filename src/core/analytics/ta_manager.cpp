#include "core/analytics/ta_manager.h"

#include <utility>

#include "core/analytics/analytics_client.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/service_settings.h"

namespace wk {
namespace {

AnalyticsClient& Service() {
    static AnalyticsClient client;
    return client;
}

}  // namespace

void TAManager::init() {
    if (std::exchange(hasInit_, true)) return;
    Log::LogInfo("TA ClientType: {0}", EnumName(GameConst::ClientType));
    const ServiceSettings& settings = ServiceSettings::Get();
    Service().accountId.clear();
    // Before the start, so that the start's own events carry the channel too.
    initSet();
    // The receiver is the `serverUrl`; the app ids by build type: the `appId_Debug`, `appId_Release` and
    // `appId_Master`.
    Service().Start(settings.eventTrackingUrl,
                    {{"app_id", settings.eventTrackingAppIds.at(static_cast<size_t>(GameConst::ClientType))}});
}

// Private: only the start tags the events and the user, since the channel never changes within a run.
void TAManager::initSet() {
    const TAProperties channel = {{"channel_id", GameConst::PlatformType}};
    setSuperProperties(channel);
    userSet(channel);
}

void TAManager::login(const std::string& accountId) {
    Log::LogInfo("TA set account Id " + accountId);
    Service().accountId = accountId;
}

// Nothing turns tracking off, so no `isCanTrack` is asked.
void TAManager::track(const std::string& eventName, TAProperties properties) {
    Service().Track(eventName, MergeDic(CommonProperties(), std::move(properties)));
}

TAProperties TAManager::CommonProperties() {
    return {{"max_level_id", ports::PlayerPassLevel() + 1}, {"account_server", ports::SelectedServerId()}};
}

TAProperties TAManager::MergeDic(const TAProperties& baseDic, TAProperties targetDic) {
    for (const auto& [name, value] : baseDic) targetDic[name] = value;
    return targetDic;
}

void TAManager::setSuperProperties(const TAProperties& properties) {
    for (const auto& [name, value] : properties) Service().superProperties[name] = value;
}

void TAManager::userSet(const TAProperties& properties) { Service().Add("user_set", "", properties); }

std::string TAManager::getDistinctId() { return AnalyticsClient::DistinctId(); }

int TAManager::LevelTypeOf(int battleMode) {
    switch (battleMode) {
        case 2: return 5;  // Challenge
        case 3: return 2;  // Elite
        case 5: return 3;  // GuildBoss
        default: return battleMode;
    }
}

}  // namespace wk
