/*
 * Lists the pictures taken from the login screen, before any lobby is entered. Most entries need
 * only their view, while two functions first change the server data or the build settings that the
 * login window works with.
 */
#include "core/game_const.h"
#include "net/login/split_server_manager.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

void ShowServerList(Driver& driver) {
    PreLoginResponse data{.LastLoginServerId = 24, .RecommendServerList = {{24, 18}, {22, 31}}};
    auto& servers = data.ServerInfoMap.emplace_back("21-30", std::vector<ServerInfo>()).second;
    // Servers 21 and 22 are busy and 23 to 26 new; the last number falls from 2478 for 21 to 413
    // for 26.
    for (int id = 21; id <= 26; ++id) {
        servers.push_back({id, id < 23 ? SERVER_STATUS::Busy : SERVER_STATUS::New, (27 - id) * 413});
    }
    // Has to come before the tap, so that the list opens on this data.
    SplitServerManager::Instance().Rebuild(data);
    driver.Tap("serverInfoContent");
}

void ShowEveryLoginControl(Driver& driver) {
    GameConst::ClientType = EBuildType::Debug;
    GameConst::channelSubPackId = 926;
    // The login window is already up, so it is closed and opened again to start under the settings
    // above.
    UIManager::CloseWindow(WindowModel::LoginView);
    driver.Open(WindowModel::LoginView);
}

const GalleryEntries kEntries{
    {.view = WindowModel::LoginView, .show = ShowEveryLoginControl, .variant = "Debug", .start = Start::LoginScreen},
    {.view = WindowModel::LoginView, .start = Start::LoginScreen},
    {.view = WindowModel::SplitServerSelectPopView, .show = ShowServerList, .start = Start::LoginScreen},
    {.view = WindowModel::PrivacyMsgPopView, .start = Start::LoginScreen},
    {.view = WindowModel::UILoadingView, .start = Start::LoginScreen},
    {.view = WindowModel::UICommonLoadingView, .start = Start::LoginScreen},
    {.view = WindowModel::BattleToLobbyLoadingView, .start = Start::LoginScreen},
};

}  // namespace
}  // namespace wk::drive
