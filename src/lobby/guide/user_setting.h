#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/guide/guide_ids.h"

namespace wk {

/// The guides and the steps that a player has finished, in that order.
class GuideSaveData {
public:
    void SaveParentGuideId(EParentGuideID id);
    void SaveChildGuideID(EGuideID id);
    bool IsFinishParentGuide(EParentGuideID id) const;
    bool IsFinishChildeGuide(EGuideID id) const;

    std::vector<EParentGuideID> m_HadFinishParentGuideID;
    std::vector<EGuideID> m_HadFinishChildGuideID;
};

/// What the server keeps for each player without looking into it.
struct UserInfoOnServer {
    /// An empty text is a new player's. Throws on any other that is not a setting.
    static UserInfoOnServer FromJson(const std::string& text);
    std::string ToJson() const;

    GuideSaveData GuideSaveInfo;
};

/// Fetches and saves the player's setting, and holds the guide's switches that come with it.
class UerInfoOnServerManager : public Singleton<UerInfoOnServerManager> {
public:
    /// False, with nothing changed, when the request fails or the setting cannot be read.
    Task<bool> ReqGetUserSettingData();
    /// Sends nothing before a fetch has succeeded, so that what the server holds is never overwritten unseen.
    Task<bool> ReqSetUserSettingData() const;
    void Forget();

    std::optional<UserInfoOnServer> UserSettingInfo;
    bool IsSkipGuide = false;
    bool IsNewPlayer = false;
    bool IsOpenSlgGuide = false;
};

}  // namespace wk
