#include "net/net_feature.h"

#include "core/hooks.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "net/loading/loading_views.h"
#include "net/login/login_view.h"
#include "net/login/privacy_msg_pop_view.h"
#include "net/login/server_manager.h"
#include "net/login/split_server_select_pop_view.h"
#include "net/platform/channel_sdk.h"
#include "net/platform/platform_manager.h"
#include "net/platform/purchase_manager.h"
#include "net/session/socket_manager.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_ports.h"

namespace wk {
namespace {

void BindPorts() {
    GameConst::queryChannelType = ChannelSdk::ChannelType;
    ports::ServerTime.Bind(ServerManager::ServerTime);
    ports::SelectedServerId.Bind([] { return SplitServerManager::Instance().selectedServerID; });
    ports::OpenId.Bind(PlatformManager::GetOpenID);
    ports::GetLocalStorage.Bind(PlatformManager::GetLocalStorage);
    ports::SetLocalStorage.Bind(PlatformManager::SetLocalStorage);
    ports::ReportClientError.Bind([](const std::string& message) {
        md::ReportClientOverStack report;
        report.set_message(message);
        SocketManager::SendPbMsg<md::CMD_REPORT_CLIENT_OVER_STACK>(report);
    });
    ports::CompleteCommonLoading.Bind([] {
        const auto view = UIManager::GetWindow<UICommonLoadingView>(WindowModel::UICommonLoadingView);
        if (view) view->CallLoadComplete();
    });
}

}  // namespace

void RegisterNetFeature() {
    BindPorts();

    Hooks::Add(Phase::ManagerInit, 1, PlatformManager::OnInit);
    Hooks::Add(Phase::ManagerInit, 5, [] {
        ServerManager::OnInit();
        Log::LogInfo("必要管理器初始化完成");
    });
    Hooks::Add(Phase::ManagerInit, 15, SocketManager::OnInit);
    Hooks::Add(Phase::ManagerInit, 16, PurchaseManager::OnInit);
    Hooks::Add(Phase::Update, 9, PlatformManager::OnUpdate);

    UIManager::RegisterView<LoginView>({WindowModel::LoginView, "Login/LoginView"});
    UIManager::RegisterView<SplitServerSelectPopView>(
        {WindowModel::SplitServerSelectPopView, "Login/SplitServerSelectPopView"});
    UIManager::RegisterView<PrivacyMsgPopView>({WindowModel::PrivacyMsgPopView, "Common/PrivacyMsgPopView"});
    UIManager::RegisterView<UILoadingView>(
        {WindowModel::UILoadingView, "Loading/UILoadingView", WindowSortingLayer::Guide});
    UIManager::RegisterView<UICommonLoadingView>(
        {WindowModel::UICommonLoadingView, "Loading/UICommonLoadingView", WindowSortingLayer::Guide});
    UIManager::RegisterView<BattleToLobbyLoadingView>(
        {WindowModel::BattleToLobbyLoadingView, "Loading/BattleToLobbyLoadingView", WindowSortingLayer::Guide});
}

}  // namespace wk
