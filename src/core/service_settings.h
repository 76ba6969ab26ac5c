#pragma once

#include <array>
#include <map>
#include <string>

namespace wk {

/// The addresses and keys that belong to a deployment. A service whose address is empty is off.
struct ServiceSettings {
    /// One value for each `EBuildType`.
    using PerBuildType = std::array<std::string, 3>;

    /// Read from "ServiceSettings.json" on first use.
    static ServiceSettings& Get();

    std::string versionUrl;
    std::string versionUrlHW;

    std::string logEndpoint;
    PerBuildType logStores;

    std::string eventTrackingUrl;
    PerBuildType eventTrackingAppIds;
    std::string attributionUrl;
    /// By the name of the channel.
    std::map<std::string, std::string> attributionTokens;

    /// 16 bytes. Saved battles depend on it.
    std::string aesVector;
    /// Its first character pads a key. Saved battles depend on it.
    std::string aesKeyFiller;

    std::string devLoginUrl;
    std::string devOpenId;
};

}  // namespace wk
