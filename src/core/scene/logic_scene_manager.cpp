#include "core/scene/logic_scene_manager.h"

#include <map>

#include "core/log/log.h"
#include "engine/base/engine_log.h"
#include "engine/base/immortal.h"
#include "engine/base/ordered_map.h"
#include "engine/task/waits.h"

namespace wk {
namespace {

/// The one object of each name is kept with its registration, so there is no `sceneCache` beside the table.
struct RegisteredScene {
    LogicSceneDataObj data;
    std::unique_ptr<SceneBase> instance;
};

std::map<std::string, RegisteredScene>& LogicSceneDataObjDict() {
    return Immortal<std::map<std::string, RegisteredScene>>();
}

/// The enter step under way, and whether a return to login is waiting for it.
struct Transition {
    Task<> entering;
    bool isLoginWaiting = false;
};

void ReportFailedStep(const std::exception& error) {
    const auto* ours = dynamic_cast<const Error*>(&error);
    const std::string where = ours ? ours->Where() : "";
    EngineLog::Write(LogType::Error, error.what(), where);
    Log::LogToServer(Format("{0}\n{1}", error.what(), where));
}

Task<> RunStep(SceneBase* scene, decltype(&SceneBase::OnEnter) step, std::string oldSceneType, Args args) {
    try {
        co_await (scene->*step)(oldSceneType, args);
    } catch (const std::exception& error) {
        ReportFailedStep(error);
    }
}

void Exit(SceneBase& scene, const std::string& newSceneType) {
    scene.IsRunning = false;
    try {
        scene.OnExit(newSceneType);
    } catch (const std::exception& error) {
        ReportFailedStep(error);
    }
}

}  // namespace

void SceneDataDefine::RegisterSceneData(LogicSceneDataObj data) {
    const std::string name = data.SceneType;
    LogicSceneDataObjDict().try_emplace(name, RegisteredScene{std::move(data), nullptr});
}

SceneBase& SceneDataDefine::GetSceneInstance(const std::string& sceneType) {
    RegisteredScene* scene = FindValue(LogicSceneDataObjDict(), sceneType);
    if (scene && !scene->instance) scene->instance = scene->data.IntanceFunc();
    if (!scene || !scene->instance) {
        Log::LogError("Scene未能完成注册，请先进行注册!");
        throw Error("There is no logic scene \"" + sceneType + "\"");
    }
    return *scene->instance;
}

Task<> LogicSceneManager::ChangeScene(std::string newSceneType, Args args) {
    Transition& transition = Immortal<Transition>();
    // The connection can be lost at any moment: a scene that is entering finishes first, so that it can be left.
    if (newSceneType == SceneType::Login && transition.entering.IsRunning()) {
        if (std::exchange(transition.isLoginWaiting, true)) co_return;
        co_await WaitUntil([&transition] { return !transition.entering.IsRunning(); });
        transition.isLoginWaiting = false;
    }
    const std::string oldSceneType = mSceneType;
    SceneBase* const scene = &SceneDataDefine::GetSceneInstance(newSceneType);
    EventDispatcher::Fire(kOnChangeLogicScene, oldSceneType, newSceneType);
    if (mScene) Exit(*mScene, newSceneType);

    // The base scene's enter and exit steps only set and clear this flag, so the manager does it for every scene.
    scene->IsRunning = true;
    const Task<> entering = transition.entering = RunStep(scene, &SceneBase::OnEnter, oldSceneType, args);
    co_await entering;
    Log::LogInfo("[LogicSceneManager] 切换场景 {0}->{1}", mSceneType, newSceneType);
    mSceneType = newSceneType;
    mScene = scene;
    // A return to login leaves the scene at once: its loaded step would send requests over a closed connection.
    if (!transition.isLoginWaiting) co_await RunStep(scene, &SceneBase::OnSceneLoadedComplete, oldSceneType, args);

    EventDispatcher::Fire(kOnChangeLogicScene, oldSceneType, newSceneType);
    if (newSceneType == SceneType::Login && oldSceneType != SceneType::Login && oldSceneType != SceneType::None) {
        EventDispatcher::Fire(kOnBackToLogIn);
    }
}

void LogicSceneManager::OnUpdate() {
    if (mScene && mScene->IsRunning) mScene->OnUpdate();
}

void LogicSceneManager::OnLateUpdate() {
    if (mScene && mScene->IsRunning) mScene->OnLateUpdate();
}

bool LogicSceneManager::CheckSceneIsFight(const std::string& sceneType) const {
    const RegisteredScene* scene = FindValue(LogicSceneDataObjDict(), sceneType);
    return scene && scene->data.IsBattleScene;
}

}  // namespace wk
