/*
 * Keeps the player's finished guides and steps, and carries them to and from the server as JSON
 * text. A read parses the reply into UserSettingInfo and then takes over the guide switches; a
 * write sends UserSettingInfo back as a whole. A write therefore needs a successful read before
 * it, and Forget returns to having nothing read.
 */
#include "lobby/guide/user_setting.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/log/log.h"
#include "engine/base/error.h"
#include "net/session/socket_manager.h"
#include "proto/system/ctl_system.pb.h"

namespace wk {
namespace {

using Json = nlohmann::ordered_json;

constexpr char kSaveKey[] = "GuideSaveInfo";
constexpr char kGuidesKey[] = "m_HadFinishParentGuideID";
constexpr char kStepsKey[] = "m_HadFinishChildGuideID";

template <class Id>
void AddOnce(std::vector<Id>& finished, Id id) {
    // A repeated id is logged and dropped: adding 5 to {3, 5} leaves the list as it is.
    if (std::ranges::count(finished, id) > 0) return Log::LogWarning("{0}引导已经完成，不需要重复添加", EnumName(id));
    finished.push_back(id);
}

/// A whole number that an int holds: a fraction cast to one is undefined, and a larger number wraps round to another
/// guide's id.
bool IsId(const Json& value) {
    // Unsigned values go first, since is_number_integer accepts them too: 18446744073709551615
    // read as int64_t would become -1 and pass.
    if (value.is_number_unsigned()) return std::in_range<int>(value.get<uint64_t>());
    return value.is_number_integer() && std::in_range<int>(value.get<int64_t>());
}

/// The ids under a key; anything else in the list refuses the whole save.
template <class Id>
std::vector<Id> IdsOf(const Json& save, const char* key) {
    std::vector<Id> ids;
    const auto member = save.find(key);
    // A missing key counts as nothing finished yet.
    if (member == save.end()) return ids;
    if (!member->is_array()) throw Error(std::string(key) + " is not a list");
    for (const Json& id : *member) {
        if (!IsId(id)) throw Error(std::string(key) + " holds " + id.dump() + ", which is not an id");
        ids.push_back(static_cast<Id>(id.get<int>()));
    }
    return ids;
}

}  // namespace

void GuideSaveData::SaveParentGuideId(EParentGuideID id) { AddOnce(m_HadFinishParentGuideID, id); }
void GuideSaveData::SaveChildGuideID(EGuideID id) { AddOnce(m_HadFinishChildGuideID, id); }

bool GuideSaveData::IsFinishParentGuide(EParentGuideID id) const {
    return std::ranges::count(m_HadFinishParentGuideID, id) > 0;
}

bool GuideSaveData::IsFinishChildeGuide(EGuideID id) const {
    return std::ranges::count(m_HadFinishChildGuideID, id) > 0;
}

UserInfoOnServer UserInfoOnServer::FromJson(const std::string& text) {
    if (text.empty()) return {};
    // A missing key yields null and so an empty save, while malformed text or a top level that is
    // no object throws.
    const Json save = Json::parse(text).value(kSaveKey, Json());
    if (save.is_null()) return {};
    return {{IdsOf<EParentGuideID>(save, kGuidesKey), IdsOf<EGuideID>(save, kStepsKey)}};
}

std::string UserInfoOnServer::ToJson() const {
    Json setting;
    // The enum ids are written as plain numbers, the form that IdsOf reads back.
    setting[kSaveKey][kGuidesKey] = GuideSaveInfo.m_HadFinishParentGuideID;
    setting[kSaveKey][kStepsKey] = GuideSaveInfo.m_HadFinishChildGuideID;
    return setting.dump();
}

Task<bool> UerInfoOnServerManager::ReqGetUserSettingData() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_SETTING>();
    if (!reply) co_return false;
    try {
        // Parsed in full before the assignment: if it throws, an earlier UserSettingInfo stays
        // too.
        UserSettingInfo = UserInfoOnServer::FromJson(reply->data());
    } catch (const std::exception& error) {
        // An unreadable blob would throw out of the guide's start; it fails the read, and the flags stay as they were.
        Log::LogError("The user setting cannot be read: {0}", error.what());
        co_return false;
    }
    IsSkipGuide = !reply->isopen();
    IsNewPlayer = reply->isnoob();
    IsOpenSlgGuide = reply->isopenslgguide();
    co_return true;
}

Task<bool> UerInfoOnServerManager::ReqSetUserSettingData() const {
    // Before a successful read the progress is unknown, so nothing is sent rather than empty
    // lists.
    if (!UserSettingInfo) co_return false;
    md::SetUserSetting request;
    request.set_data(UserSettingInfo->ToJson());
    co_return static_cast<bool>(co_await SocketManager::SendPbMsgTask<md::CMD_SET_USER_SETTING>(request));
}

// Until the next successful read, writes are refused and guides of the NewGuide and SLGGuide
// modules find their switch off.
void UerInfoOnServerManager::Forget() {
    UserSettingInfo.reset();
    IsSkipGuide = IsNewPlayer = IsOpenSlgGuide = false;
}

}  // namespace wk
