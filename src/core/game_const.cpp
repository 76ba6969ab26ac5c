/*
 * Fills the static settings of `GameConst` at start-up. `OnInit` reads the JSON resource into a
 * `ClientConfig`, copies that into the fields, lays the command line's overrides on top, and only
 * then acts on the result by setting the log and asking for the channel number. `overrides` and
 * `queryChannelType` must therefore be set before it runs.
 */
#include "core/game_const.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "engine/assets/content_dir.h"
#include "engine/base/engine_log.h"

namespace wk {
namespace {

constexpr char kConfigFile[] = "ClientConfig.json";

/// The settings resource. A key that it leaves out takes the build's default, not what a run set before. Beside the six
/// settings it may name a first resource path (`cdnResPath`), which the version reply replaces.
struct ClientConfig {
    std::string codeVersion = "1.0.0";
    std::string resVersion = "a1";
    EBuildType clientType = EBuildType::Debug;
    EPlatformType platformChannel = EPlatformType::Test;
    wk::SubPackType subPackType = wk::SubPackType::None;
    std::string terminalAPI = GameConst::kDevelopmentTerminalAPI;
    std::string cdnResPath;
};

// On entry `value` holds the default, whose own name is parsed back when the key is absent. An
// unknown name throws instead of falling back to that default.
template <class E>
void ReadEnum(const nlohmann::json& config, const char* key, E& value) {
    const std::string name = config.value(key, EnumName(value));
    const auto parsed = ParseEnum<E>(name);
    if (!parsed) throw Error(fmt::format("{}: \"{}\" is no value of {}", kConfigFile, name, key));
    value = *parsed;
}

ClientConfig ReadClientConfig(const std::string& text) try {
    const auto json = nlohmann::json::parse(text);
    Log::LogInfo("GameConst Init:{0}", json.dump());
    ClientConfig config;
    config.codeVersion = json.value("codeVersion", config.codeVersion);
    config.resVersion = json.value("resVersion", config.resVersion);
    ReadEnum(json, "clientType", config.clientType);
    ReadEnum(json, "platformChannel", config.platformChannel);
    ReadEnum(json, "subPackType", config.subPackType);
    config.terminalAPI = json.value("terminalAPI", config.terminalAPI);
    config.cdnResPath = json.value("cdnResPath", config.cdnResPath);
    return config;
} catch (const nlohmann::json::exception& failure) {
    // Malformed JSON and values of the wrong type both end here, so that the message names the
    // file.
    throw Error(fmt::format("{}: {}", kConfigFile, failure.what()));
}

}  // namespace

// Defined outside the class because the default of `keepLog` cannot be used until the enclosing
// class is complete.
GameConst::Overrides GameConst::overrides;

void GameConst::OnInit() {
    if (const auto text = ContentDir::Read(kConfigFile)) {
        // The whole text is read before a field is assigned, so a failure leaves the settings as
        // they were.
        const ClientConfig config = ReadClientConfig(*text);
        CodeVersion = config.codeVersion;
        ResVersion = config.resVersion;
        ClientType = config.clientType;
        PlatformType = config.platformChannel;
        SubPackType = config.subPackType;
        TerminalAPI = config.terminalAPI;
        CdnResPath = config.cdnResPath;
    } else {
        Log::LogInfo("ClientConfig配置文件加载失败，使用代码中默认的配置");
    }
    // Built before the overrides, so the content's own address stays on offer. An overriding
    // address that differs goes in front below, at index 0.
    ServerIPList = {{"独立服务器", TerminalAPI}};
    ClientType = overrides.clientType.value_or(ClientType);
    TerminalAPI = overrides.terminalAPI.value_or(TerminalAPI);
    PlatformType = overrides.platform.value_or(PlatformType);
    if (GetServerIPIndex(TerminalAPI) < 0) ServerIPList.insert(ServerIPList.begin(), {"当前服务器", TerminalAPI});

    // Must follow the overrides, which can turn the build into a Master or out of one.
    if (ClientType == EBuildType::Master && !overrides.keepLog) Log::SetLogSwitcher(false, false, false);
    Log::StartRecorder();
    // Calling an empty `std::function` throws, so an unbound query counts as 0.
    channelSubPackId = queryChannelType ? queryChannelType() : 0;
    EngineLog::Info(fmt::format("channelSubPackId: {}", channelSubPackId));
    IsInit = true;
}

void GameConst::ChangeTerminalAPI(const std::string& url) {
    EngineLog::Error("中控重定向:" + url);
    TerminalAPI = url;
}

// Addresses are compared as exact text, so a trailing slash makes a different one.
int GameConst::GetServerIPIndex(const std::string& address) {
    const auto found = std::ranges::find(ServerIPList, address, &NamedAddress::address);
    return found == ServerIPList.end() ? -1 : static_cast<int>(found - ServerIPList.begin());
}

}  // namespace wk
