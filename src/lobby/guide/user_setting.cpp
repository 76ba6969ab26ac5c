#include "lobby/guide/user_setting.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/log/log.h"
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
    if (std::ranges::count(finished, id) > 0) return Log::LogWarning("{0}引导已经完成，不需要重复添加", EnumName(id));
    finished.push_back(id);
}

}  // namespace

void GuideSaveData::SaveParentGuideId(EParentGuideID id) { AddOnce(hadFinishParentGuideID, id); }
void GuideSaveData::SaveChildGuideID(EGuideID id) { AddOnce(hadFinishChildGuideID, id); }

bool GuideSaveData::IsFinishParentGuide(EParentGuideID id) const {
    return std::ranges::count(hadFinishParentGuideID, id) > 0;
}

bool GuideSaveData::IsFinishChildeGuide(EGuideID id) const { return std::ranges::count(hadFinishChildGuideID, id) > 0; }

UserInfoOnServer UserInfoOnServer::FromJson(const std::string& text) {
    if (text.empty()) return {};
    const Json save = Json::parse(text).value(kSaveKey, Json());
    if (save.is_null()) return {};
    return {{save.value(kGuidesKey, std::vector<EParentGuideID>()), save.value(kStepsKey, std::vector<EGuideID>())}};
}

std::string UserInfoOnServer::ToJson() const {
    Json setting;
    setting[kSaveKey][kGuidesKey] = GuideSaveInfo.hadFinishParentGuideID;
    setting[kSaveKey][kStepsKey] = GuideSaveInfo.hadFinishChildGuideID;
    return setting.dump();
}

Task<bool> UerInfoOnServerManager::ReqGetUserSettingData() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_SETTING>();
    if (!reply) co_return false;
    try {
        UserSettingInfo = UserInfoOnServer::FromJson(reply->data());
    } catch (const Json::exception& error) {
        Log::LogError("The user setting cannot be read: {0}", error.what());
        co_return false;
    }
    IsSkipGuide = !reply->isopen();
    IsNewPlayer = reply->isnoob();
    IsOpenSlgGuide = reply->isopenslgguide();
    co_return true;
}

Task<bool> UerInfoOnServerManager::ReqSetUserSettingData() const {
    if (!UserSettingInfo) co_return false;
    md::SetUserSetting request;
    request.set_data(UserSettingInfo->ToJson());
    co_return static_cast<bool>(co_await SocketManager::SendPbMsgTask<md::CMD_SET_USER_SETTING>(request));
}

void UerInfoOnServerManager::Forget() {
    UserSettingInfo.reset();
    IsSkipGuide = IsNewPlayer = IsOpenSlgGuide = false;
}

}  // namespace wk
