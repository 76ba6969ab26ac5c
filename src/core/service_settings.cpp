/*
 * Parses the settings file into one shared object on first use, turning parse failures into errors
 * that name the file.
 */
#include "core/service_settings.h"

#include <nlohmann/json.hpp>

#include "core/format.h"
#include "engine/assets/content_dir.h"
#include "engine/base/error.h"

namespace wk {

// A listed key absent from the JSON throws, so an unused service still needs its empty string.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ServiceSettings, versionUrl, versionUrlHW, logEndpoint, logStores, eventTrackingUrl,
                                   eventTrackingAppIds, attributionUrl, attributionTokens, aesVector, aesKeyFiller,
                                   devLoginUrl, devOpenId)

namespace {

constexpr char kFile[] = "ServiceSettings.json";

ServiceSettings Read() {
    const auto text = ContentDir::Read(kFile);
    if (!text) throw Error(Format("{0} is missing", kFile));
    try {
        return nlohmann::json::parse(*text).get<ServiceSettings>();
    } catch (const nlohmann::json::exception& error) {
        throw Error(Format("{0}: {1}", kFile, error.what()));
    }
}

}  // namespace

ServiceSettings& ServiceSettings::Get() {
    // If reading throws, this stays uninitialized and the next call reads the file again.
    static ServiceSettings settings = Read();
    return settings;
}

}  // namespace wk
