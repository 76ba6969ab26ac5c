// Whatever is in the game's saves, the device's store and the values that the features keep in it, the guides that
// the server keeps for each player and the frames of a recorded raid, is either read or refused with an error, and
// what is read comes back unchanged after it is written again.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

#include "battle/round/slg_pvp_round.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/storage_key.h"
#include "core/text/language_manager.h"
#include "engine/base/engine_log.h"
#include "engine/io/files.h"
#include "engine/io/key_value_store.h"
#include "lobby/guide/user_setting.h"
#include "ui/popups/common_sys_notice_pop_view.h"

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
    Check(again.GuideSaveInfo.m_HadFinishParentGuideID == read.GuideSaveInfo.m_HadFinishParentGuideID);
    Check(again.GuideSaveInfo.m_HadFinishChildGuideID == read.GuideSaveInfo.m_HadFinishChildGuideID);
}

/// The values that the features read as more than a flag: the announcements seen, the language, and the day a red dot
/// was last cleared.
void ReadStoredValues(const std::string& text) {
    constexpr char kRedDot[] = "fuzzed";
    ports::SetLocalStorage(StorageKey::PUBLIC_SYS_NOTICE, text, false);
    CommonSysNoticePopView::HasUnseen({{.Id = "1"}, {.Id = text}});
    ports::SetLocalStorage("LanguageType", text, true);
    LanguageManager::Instance().Init();
    ports::SetLocalStorage(std::string(StorageKey::OVERNIGHT_RED_DOT) + kRedDot, text, true);
    MyUtils::refreshOvernightRedDot(kRedDot);
}

void ReadPlaybackFrame(const std::string& text) {
    SLGPlaybackReportData read;
    try {
        read = SLGPlaybackReportData::FromJson(text);
    } catch (const std::exception&) {
        return;  // Refused, as it may be.
    }
    // A time beyond a float's range reads as infinite, and such a frame is never due.
    if (!std::isfinite(read.roundTime)) return;
    const SLGPlaybackReportData again = SLGPlaybackReportData::FromJson(read.ToJson());
    Check(again.type == read.type && again.skillID == read.skillID && again.buffSkillID == read.buffSkillID);
    Check(again.roundTime == read.roundTime);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A damaged store is logged as an error, as it should be.
    EngineLog::SetPrintLevel(LogType::Assert);
    Log::SetLogSwitcher(false, false, false);
    const std::string text(data, data + size);
    ReadStore(text);
    ReadStoredValues(text);
    ReadGuides(text);
    ReadPlaybackFrame(text);
    return 0;
}
