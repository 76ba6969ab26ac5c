#include "app/client_entrance.h"

#include <chrono>

#include "app/client_main.h"
#include "app/version_check.h"
#include "config/config_loader.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "core/storage_key.h"
#include "core/timer_mgr.h"
#include "engine/base/time.h"
#include "engine/task/waits.h"
#include "engine/ui/image.h"
#include "net/platform/channel_sdk.h"
#include "net/platform/platform_manager.h"

namespace wk {
namespace {

constexpr char kMainScene[] = "Assets/GameAssets/Scenes/ClientMain.scene";
constexpr char kBar[] = "Bar/imgProgress";
constexpr float kFullBarSeconds = 5;

/// The channel's dialog is asked for at every start, but waited for only until consent is stored.
Task<> HandleBeforeInit() {
    ChannelSdk::ShowPrivacyDialog();
    Log::LogInfo("[Privace] 1");
    if (PlatformManager::GetLocalStorage(StorageKey::CHANNEL_AGREE_PRIVACE, "false", true) == "true") return {};

    Log::LogInfo("[Privace] 2");
    const TaskSource<> agreed;
    ChannelSdkListenerObj& listener = ChannelSdkListenerObj::Instance();
    listener.onPrivaceAgreeAct = [agreed] {
        Log::LogInfo("[Privace] Agree");
        Guarded([] { PlatformManager::SetLocalStorage(StorageKey::CHANNEL_AGREE_PRIVACE, "true", true); });
        agreed.SetResult();
    };
    listener.onExitSuccessAct = [] {
        Log::LogInfo("[Privace]  exitGame");
        ChannelSdk::ExitGame();
    };
    listener.onPrivaceRefuseAct = ChannelSdk::ExitGame;
    return agreed.GetTask();
}

void LoadTables() {
    const auto start = std::chrono::steady_clock::now();
    ConfigLoader::OnInit();
    Log::LogInfo("执行时间: {0} 毫秒", (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1));
}

}  // namespace

Task<> ClientEntrance::Run() {
    Log::LogInfo("进行初始化");
    GetNode()->Get("imgName")->SetActive(false);
    TimerMgr::StartTicking();
    Log::LogInfo("初始化配置信息");
    GameConst::OnInit();
    Log::LogInfo("初始化平台设置");
    PlatformManager::CreatePlatform();
    co_await HandleBeforeInit();
    Log::LogInfo("获取版本信息");
    co_await GetResVersion();

    Log::LogInfo("初始化资源加载");
    ShowStage(LoadStage::Tables);
    co_await NextFrame();  // So that the label is seen while the tables are read.
    LoadTables();
    Log::LogInfo("完成初始化资源加载");

    Log::LogInfo("加载主场景");
    ShowStage(LoadStage::MainScene);
    co_await ResHelper::LoadSceneAsync(kMainScene, true);
    Log::LogInfo("完成主场景加载");
    co_await ClientMain::instance().Run();
}

void ClientEntrance::ShowStage(LoadStage stage) {
    loadStage = stage;
    GetNode()->Get<Image>(kBar)->SetFillAmount(0);
    GetNode()->Get("imgLoadCfg")->SetActive(stage == LoadStage::Tables);
    GetNode()->Get("imgLoadRes")->SetActive(stage == LoadStage::MainScene);
}

void ClientEntrance::Update() {
    if (loadStage == LoadStage::None) return;
    const Ref<Image> bar = GetNode()->Get<Image>(kBar);
    bar->SetFillAmount(bar->FillAmount() + Time::DeltaTime() / kFullBarSeconds);
}

}  // namespace wk
