#include "net/login/split_server_manager.h"

#include <algorithm>

#include "core/format.h"
#include "net/events.h"
#include "net/login/login_view.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kGroupSize = 10;
constexpr int kFullServerCount = 9999;
// Bounds what one odd key can make us allocate.
constexpr int kMaxOldServers = 100'000;

/// The number before the "-" of a key with exactly two parts; 0 when it is no number.
std::optional<int> GroupStart(const std::string& key) {
    if (std::ranges::count(key, '-') != 1) return std::nullopt;
    return ParseInt(key.substr(0, key.find('-'))).value_or(0);
}

/// The service lists only the newer groups; the whole tens below them are shown as full.
void TryFillHotData(PreLoginResponse& data) {
    int lowest = 0;
    for (const auto& [key, servers] : data.ServerInfoMap) {
        const int start = GroupStart(key).value_or(0);
        if (start > 0 && (lowest == 0 || start < lowest)) lowest = start;
    }
    for (int last = kGroupSize; last < std::min(lowest, kMaxOldServers); last += kGroupSize) {
        const int first = last - kGroupSize + 1;
        auto& servers =
            data.ServerInfoMap.emplace_back(Format("{0}-{1}", first, last), std::vector<ServerInfo>()).second;
        for (int id = first; id <= last; ++id) servers.push_back({id, SERVER_STATUS::Busy, kFullServerCount});
    }
}

}  // namespace

std::string SplitServerItemData::getDescStr() const { return Format("Vorsa{0}服", serverID); }

std::string SplitServerItemData::LevelLabel() const { return playerLevel < 1 ? "" : Format("{0}级", playerLevel); }

std::string SplitServerItemData::StatusIcon() const {
    if (status == SERVER_STATUS::New) return "Assets/GameAssets/UI/Texture/Setting/ServerLeisure_icon.png";
    if (status == SERVER_STATUS::Busy) return "Assets/GameAssets/UI/Texture/Setting/ServerFull_icon.png";
    return "Assets/GameAssets/UI/Texture/Setting/ServerClose_icon.png";
}

// The reply is the task's result, where a callback would hear (success, reply): success is a reply with data.
Task<std::optional<PreLoginResponseComm>> SplitServerManager::getSplitServerInfo() {
    const auto reply = co_await PlatformManager::preLoginFlow();
    // Data under an error code is not taken for a list: the service has said that the request failed.
    if (reply && reply->IsSuccess()) {
        ServerManager::PreLoginResponse = reply->Data;
        Rebuild(*reply->Data);
        EventDispatcher::Fire(kGetSplitServerInfoSuccess);
    } else {
        ViewHelper::showComfirmView(reply && !reply->Message.empty() ? reply->Message
                                                                     : "获取服务器信息失败，请重启游戏");
    }
    co_return reply;
}

void SplitServerManager::Rebuild(PreLoginResponse data) {
    ChooseServer(data);
    TryFillHotData(data);
    initTabDataList(data);
    updateDicForRecommendInfo(data);
}

void SplitServerManager::ChooseServer(const PreLoginResponse& data) {
    const bool wantsIdle = std::exchange(isFullSwitch, false);
    selectedServerID = wantsIdle && data.FirstIdleServer != 0 ? data.FirstIdleServer : data.LastLoginServerId;
    if (wantsIdle && data.FirstIdleServer == 0) setDataSelect(selectedServerID);
}

void SplitServerManager::initTabDataList(const PreLoginResponse& data) {
    tabDataList.clear();
    serverItemDic.clear();
    for (const auto& [key, servers] : data.ServerInfoMap) {
        SplitServerTabData tab{.infoKey = key, .indexVal = GroupStart(key).value_or(1)};
        for (const ServerInfo& server : servers) {
            const auto item = std::make_shared<SplitServerItemData>(server.ServerId, server.Status, server.ServerCount);
            item->isSelected = server.ServerId == selectedServerID;
            tab.selected = tab.selected || item->isSelected;
            tab.ownerList.push_back(item);
            serverItemDic[server.ServerId] = item;
        }
        std::ranges::stable_sort(tab.ownerList, std::greater(), &SplitServerItemData::serverID);
        tabDataList.push_back(std::move(tab));
    }
    std::ranges::stable_sort(tabDataList, std::greater(), &SplitServerTabData::indexVal);
}

void SplitServerManager::updateDicForRecommendInfo(const PreLoginResponse& data) {
    if (data.RecommendServerList.empty()) return;
    recommendList.clear();
    for (const UserLoginHistoryServerInfo& played : data.RecommendServerList) {
        const auto found = serverItemDic.find(played.ServerId);
        if (found == serverItemDic.end()) continue;
        found->second->playerLevel = played.PlayerLevel;
        found->second->uid = played.Uid;
        recommendList.push_back(found->second);
    }
}

const SplitServerItemData* SplitServerManager::getSelectedServerData() const {
    const auto found = serverItemDic.find(selectedServerID);
    return found == serverItemDic.end() ? nullptr : found->second.get();
}

void SplitServerManager::setDataSelect(int serverId) {
    for (const auto& [id, item] : serverItemDic) item->isSelected = id == serverId;
    if (serverItemDic.contains(serverId)) selectedServerID = serverId;
    EventDispatcher::Fire(kOnSwitchServer);
}

void SplitServerManager::onServerFullHandle(const std::string& text) {
    ViewHelper::showComfirmView(text.empty() ? "服务器已爆满，请前往新服体验哦" : text, [this] {
        const auto view = UIManager::GetWindow<LoginView>(WindowModel::LoginView);
        if (!view) return;
        isFullSwitch = true;
        view->updateServerInfo();
    });
}

void SplitServerManager::setTabDataSelect(int index) {
    for (int i = 0; SplitServerTabData & tab : tabDataList) tab.selected = i++ == index;
}

int SplitServerManager::getTabDataSelectIndex() const {
    const auto marked = std::ranges::find_if(tabDataList, &SplitServerTabData::selected);
    return marked == tabDataList.end() ? 0 : static_cast<int>(marked - tabDataList.begin());
}

SplitServerList SplitServerManager::getCurSelectItemList() const {
    const auto marked = std::ranges::find_if(tabDataList, &SplitServerTabData::selected);
    return marked == tabDataList.end() ? SplitServerList() : marked->ownerList;
}

}  // namespace wk
