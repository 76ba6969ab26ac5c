// Whatever is in the game's saves when it starts, the device's store and the guides that the server keeps for each
// player, is either read or refused with an error, and what is read comes back unchanged after it is written again.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

#include "engine/base/engine_log.h"
#include "engine/io/files.h"
#include "engine/io/key_value_store.h"
#include "lobby/guide/user_setting.h"

namespace {

using namespace wk;

/// A key that no save holds, so that writing it rewrites the file and keeps every other value.
constexpr char kWrittenKey[] = "\x01written";

void Check(bool holds) {
    if (!holds) std::abort();
}

void ReadStore(const std::string& text) {
    const std::filesystem::path folder = Files::DataDir() / "store";
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "storage.json";
    Files::CreateFolder(folder);
    std::ofstream(file, std::ios::binary) << text;
    KeyValueStore(file).Set(kWrittenKey, "1");
    const KeyValueStore again(file);
    Check(again.Get(kWrittenKey) == "1");
    // A store is a map of texts; anything else was set aside, and the store began empty.
    const auto values = nlohmann::json::parse(text, nullptr, false);
    if (!values.is_object() || !std::ranges::all_of(values, &nlohmann::json::is_string)) return;
    for (const auto& [key, value] : values.items()) {
        if (key != kWrittenKey) Check(again.Get(key) == value.get<std::string>());
    }
}

void ReadGuides(const std::string& text) {
    UserInfoOnServer read;
    try {
        read = UserInfoOnServer::FromJson(text);
    } catch (const std::exception&) {
        return;  // Refused, as it may be.
    }
    const UserInfoOnServer again = UserInfoOnServer::FromJson(read.ToJson());
    Check(again.GuideSaveInfo.hadFinishParentGuideID == read.GuideSaveInfo.hadFinishParentGuideID);
    Check(again.GuideSaveInfo.hadFinishChildGuideID == read.GuideSaveInfo.hadFinishChildGuideID);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A damaged store is logged as an error, as it should be.
    EngineLog::SetPrintLevel(LogType::Assert);
    const std::string text(data, data + size);
    ReadStore(text);
    ReadGuides(text);
    return 0;
}
