/*
 * Takes the game from the loaded main scene into its first logic scene, then drives it frame by
 * frame. `Run` finds the scene roots before it runs the manager hooks, and sets `IsInit` only
 * after the scene change, which is what lets the frame hooks start.
 */
#include "app/client_main.h"

#include "core/game_const.h"
#include "core/hooks.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "core/scene/scene_roots.h"
#include "core/timer_mgr.h"
#include "core/util/time_utils.h"
#include "engine/base/time.h"

namespace wk {

Task<> ClientMain::Run() {
    if (!GameConst::IsInit) GameConst::OnInit();
    TimerMgr::StartTicking();
    GetNode()->SetPersistent(true);
    SceneRoots::Find();
    // Stays hidden while the managers start and the first scene is entered, and is shown again
    // just before `IsInit` is set.
    SceneRoots::UIRootTrans->SetActive(false);
    // The command map is constant (`CMDMap`): there is no filling of it to run, nor to frame with "初始化CMDMap" and
    // "初始化CMDMap结束".

    Log::LogInfo("管理器初始化开始");
    Hooks::Run(Phase::ManagerInit);
    Log::LogInfo("管理器初始化结束");

    Log::LogInfo("开始加载与切换场景");
    co_await LogicSceneManager::Instance().ChangeScene(IsPVPTest ? SceneType::PVPTest : SceneType::Login);
    SceneRoots::UIRootTrans->SetActive(true);
    IsInit = true;
    Log::LogInfo("加载完成");
}

void ClientMain::Update() {
    TimeUtils::OnUpdate(Time::Now(), static_cast<float>(Time::RealtimeSinceStartup()), Time::DeltaTime(),
                        Time::UnscaledDeltaTime());
    if (IsInit) Hooks::Run(Phase::Update);
}

void ClientMain::LateUpdate() {
    if (IsInit) Hooks::Run(Phase::LateUpdate);
}

}  // namespace wk
