#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/task/task.h"
#include "net/login/login_protocol.h"

namespace wk {

/// One server of the list.
struct SplitServerItemData {
    int serverID = 0;
    SERVER_STATUS status = SERVER_STATUS::Unknown;
    int serverCount = 0;
    int playerLevel = 0;  ///< 0 when the account has not played there.
    std::string uid;
    bool isSelected = false;

    std::string getDescStr() const;
    std::string LevelLabel() const;
    std::string StatusIcon() const;
};
using SplitServerList = std::vector<std::shared_ptr<SplitServerItemData>>;

/// One group of servers.
struct SplitServerTabData {
    std::string infoKey;
    SplitServerList ownerList;  ///< Highest id first.
    bool selected = false;
    int indexVal = 1;

    std::string Label() const { return infoKey + "服"; }
};

/// The server list from the pre-login, and the server chosen for the login.
class SplitServerManager : public Singleton<SplitServerManager> {
public:
    /// Runs the pre-login and, when it succeeds, rebuilds the list. A failure has been shown to the player.
    Task<std::optional<PreLoginResponseComm>> getSplitServerInfo();
    void Rebuild(PreLoginResponse data);

    /// Null when the selected id is in no group.
    const SplitServerItemData* getSelectedServerData() const;
    void setDataSelect(int serverId);
    /// Offers to move to a server that has room.
    void onServerFullHandle(const std::string& text);

    void setTabDataSelect(int index);
    int getTabDataSelectIndex() const;
    /// The servers of the marked tab; empty when no tab is marked.
    SplitServerList getCurSelectItemList() const;

    std::vector<SplitServerTabData> tabDataList;  ///< Highest group first.
    SplitServerList recommendList;                ///< The servers that the account has played on.
    int selectedServerID = -1;

private:
    void ChooseServer(const PreLoginResponse& data);
    void initTabDataList(const PreLoginResponse& data);
    void updateDicForRecommendInfo(const PreLoginResponse& data);

    std::map<int, std::shared_ptr<SplitServerItemData>> serverItemDic;
    bool isFullSwitch = false;
};

}  // namespace wk
