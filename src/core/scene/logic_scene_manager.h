#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/args.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"

namespace wk {

/// The names of the logic scenes.
namespace SceneType {
inline constexpr char None[] = "None";
inline constexpr char Login[] = "Login";
inline constexpr char Lobby[] = "Lobby";
inline constexpr char Battle[] = "Battle";
inline constexpr char PVPTest[] = "PVPTest";
}  // namespace SceneType

/// (old scene, new scene). Fired twice for a change: before the old scene leaves, and when the new one has loaded.
inline const Event<std::string, std::string> kOnChangeLogicScene{"OnChangeLogicScene"};
/// The game has returned to the login scene from the lobby or a battle.
inline const Event<> kOnBackToLogIn{"OnBackToLogIn"};

/// A logic scene: how to enter it, run it and leave it. One object serves every entry. It keeps no name of its own
/// (no `MSceneType`) and needs no start step to learn one: the registry names it, and the manager knows which one is
/// current.
class SceneBase {
public:
    virtual ~SceneBase() = default;

    virtual Task<> OnEnter(std::string oldSceneType, Args args) = 0;
    /// Runs once the scene is current; it may start the next change.
    virtual Task<> OnSceneLoadedComplete(std::string oldSceneType, Args args) { return {}; }
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnExit(const std::string& newSceneType) {}

    /// From the start of entering until the exit.
    bool IsRunning = false;
};

/// How to make a logic scene.
struct LogicSceneDataObj {
    std::string SceneType;
    std::function<std::unique_ptr<SceneBase>()> IntanceFunc;
    bool IsBattleScene = false;
};

/// The registry of logic scenes.
class SceneDataDefine {
public:
    /// The first registration of a name stays.
    static void RegisterSceneData(LogicSceneDataObj data);
    /// Makes the scene on first use; throws for a name that is not registered.
    static SceneBase& GetSceneInstance(const std::string& sceneType);
};

/// Owns the current logic scene and switches to the next.
class LogicSceneManager : public Singleton<LogicSceneManager> {
public:
    /// A failure of the old scene's exit or the new scene's steps is logged and reported, and the change completes.
    Task<> ChangeScene(std::string newSceneType, Args args = {});
    void OnUpdate();
    void OnLateUpdate();

    /// Still the old scene while the new one is entering.
    const std::string& CurSceneType() const { return mSceneType; }
    SceneBase* CurScene() const { return mScene; }
    bool CheckCurSceneState(std::string_view sceneType) const { return mSceneType == sceneType; }
    bool CurIsBattleScene() const { return CheckCurSceneState(SceneType::Battle); }
    bool CurIsLobbyScene() const { return CheckCurSceneState(SceneType::Lobby); }
    bool CheckSceneIsFight(const std::string& sceneType) const;
    bool CheckCurSceneIsFight() const { return CheckSceneIsFight(mSceneType); }

private:
    std::string mSceneType = SceneType::None;
    SceneBase* mScene = nullptr;
};

}  // namespace wk
