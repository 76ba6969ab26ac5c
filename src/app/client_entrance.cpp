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

void LoadTables() {
    const auto start = std::chrono::steady_clock::now();
    ConfigLoader::OnInit();
    Log::LogInfo("执行时间: {0} 毫秒", (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1));
}

}  // namespace

Task<> ClientEntrance::Run() {
    Log::LogInfo("进行初始化");
    GetNode()->Get("imgName")->SetActive(false);
    // The persistent timer object is made from code, not from a `timerObj` template: it carries nothing but the ticker.
    TimerMgr::StartTicking();
    Log::LogInfo("初始化配置信息");
    GameConst::OnInit();
    Log::LogInfo("初始化平台设置");
    PlatformManager::CreatePlatform();
    HandleBeforeInit();
    const auto canInit = [] { return initStatus == InitStatus::CanInit; };
    if (!canInit()) co_await WaitUntil(canInit);
    Log::LogInfo("获取版本信息");
    co_await GetResVersion();
    // Awaited, unlike the rest of the first stage, so that a failed start-up can say why.
    co_await OnInit();
}

/// The channel's dialog is asked for at every start, but waited for only until consent is stored.
void ClientEntrance::HandleBeforeInit() {
    initStatus = InitStatus::CanInit;
    ChannelSdk::ShowPrivacyDialog();
    const std::string agreed = PlatformManager::GetLocalStorage(StorageKey::CHANNEL_AGREE_PRIVACE, "false", true);
    Log::LogInfo("[Privace] 1");
    if (agreed == "true") return;

    initStatus = InitStatus::WaitingInit;
    Log::LogInfo("[Privace] 2");
    ChannelSdkListenerObj& listener = ChannelSdkListenerObj::Instance();
    listener.onPrivaceAgreeAct = [] {
        Log::LogInfo("[Privace] Agree");
        initStatus = InitStatus::CanInit;
        // A store that fails costs only the next start's wait for the dialog; this start goes on with the consent.
        Guarded([] { PlatformManager::SetLocalStorage(StorageKey::CHANNEL_AGREE_PRIVACE, "true", true); });
    };
    listener.onExitSuccessAct = [] {
        Log::LogInfo("[Privace]  exitGame");
        ChannelSdk::ExitGame();
    };
    listener.onPrivaceRefuseAct = ChannelSdk::ExitGame;
}

Task<> ClientEntrance::OnInit() {
    Log::LogInfo("初始化资源加载");
    loadStage = kStageTables;
    ShowLoadStage();
    co_await NextFrame();  // So that the label is seen while the tables are read.
    // The text renderer draws with the system's fonts, so no settings asset of its own is loaded beside the tables.
    LoadTables();
    Log::LogInfo("完成初始化资源加载");

    Log::LogInfo("加载主场景");
    loadStage = kStageMainScene;
    ShowLoadStage();
    co_await ResHelper::LoadSceneAsync(kMainScene, true);
    Log::LogInfo("完成主场景加载");
    initStatus = InitStatus::HaveInit;
    co_await ClientMain::instance().Run();
}

void ClientEntrance::ShowLoadStage() {
    if (loadStage == curShwoLoadStage) return;
    curShwoLoadStage = loadStage;
    GetNode()->Get<Image>(kBar)->SetFillAmount(0);
    GetNode()->Get("imgLoadCfg")->SetActive(curShwoLoadStage == kStageTables);
    GetNode()->Get("imgLoadRes")->SetActive(curShwoLoadStage == kStageMainScene);
}

void ClientEntrance::Update() {
    ShowLoadStage();
    if (curShwoLoadStage == kStageNone) return;
    const Ref<Image> bar = GetNode()->Get<Image>(kBar);
    bar->SetFillAmount(bar->FillAmount() + Time::DeltaTime() / kFullBarSeconds);
}

}  // namespace wk
