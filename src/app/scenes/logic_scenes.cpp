#include "app/scenes/logic_scenes.h"

#include "app/client_main.h"
#include "app/scenes/lobby_scene.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/battle_screen.h"
#include "core/res/res_helper.h"
#include "core/scene/camera_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "demo/battle_pvp_main.h"
#include "lobby/player/lobby_broadcast_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr char kBattleScene[] = "Assets/GameAssets/Scenes/BattleScene.scene";

/// The login screen.
class LoginScene : public SceneBase {
public:
    Task<> OnEnter(std::string oldSceneType, Args) override {
        // A player who was thrown out of a battle may resume it after the next login.
        if (oldSceneType == SceneType::Battle) LobbyScene::Get().ResetHasHandleResumeBattle();
        co_await UIManager::OpenWindow(WindowModel::LoginView);
        CameraMgr::ChangeCameraType(ECameraType::OutBattle);
    }
};

/// A battle of any mode; its one argument is the `BattleStartData`.
class BattleScene : public SceneBase {
public:
    Task<> OnEnter(std::string, Args args) override {
        ResHelper::UnloadAll();
        CameraMgr::ChangeCameraType(ECameraType::Battle);
        co_await ResHelper::LoadSceneAsync(kBattleScene);
        // Required: no battle is set up without its start data, so a missing one fails this step, and the loaded step
        // below takes the player back to the lobby.
        co_await BattleMain::OnInit(args.Get<BattleStartData>(0));
        _isComplete = true;
        LobbyBroadcastManager::ReturnToPlayBroad();
    }

    /// A set-up that failed has been logged by now; leaving the scene clears what it built.
    Task<> OnSceneLoadedComplete(std::string, Args) override {
        if (_isComplete) return {};
        UIManager::CloseWindow(WindowModel::UILoadingView);
        return BattleRound::QuitToLobby();
    }

    void OnUpdate() override {
        if (_isComplete) BattleMain::OnUpdate();
    }

    void OnLateUpdate() override {
        if (_isComplete) BattleMain::OnLateUpdate();
    }

    void OnExit(const std::string& newSceneType) override {
        // A battle that was still being set up has missed the word that the game returns to login.
        if (newSceneType == SceneType::Login && BattleScreen::IsOpen()) {
            BattleRound::OnNeedQuitToLogin();
            UIManager::CloseAllWindow({WindowModel::CommonMsgPopView});  // That one says why.
        }
        _isComplete = false;
        BattleMain::OnDestroy();
        ResHelper::UnLoadBattleRes();
        SoundManager::Instance().Destroy();
        ResHelper::UnloadAll();
    }

private:
    bool _isComplete = false;
};

constexpr char kPVPScene[] = "Assets/GameAssets/Scenes/PVPDemoScene.scene";
constexpr int kDemoMusic = 10013;

/// The helicopter demo, under the demo's own camera. Its one argument tells whether the story led into it.
class PVPTestScene : public SceneBase {
public:
    Task<> OnEnter(std::string, Args args) override {
        // Memory goes back as each owner lets go, so there is no collection of unreferenced memory to ask for first.
        co_await ViewHelper::ShowCommonLoadingView();
        CameraMgr::ChangeCameraType(ECameraType::BattlePVP);
        // A build that starts in the demo has its scene loaded as the main scene already. Loaded alone rather than over
        // the lobby's: what the lobby left standing would be drawn in the demo's view and caught by its hit tests.
        if (!ClientMain::instance().IsPVPTest) co_await ResHelper::LoadSceneAsync(kPVPScene);
        co_await BattlePVPMain::OnInit(args);
        _isComplete = true;
        SoundManager::Instance().PlayBGM(kDemoMusic);
        ViewHelper::CloseCommonLoadingView(true);
    }

    /// A start that failed has been logged; the player goes back to the lobby rather than wait under the loading view.
    Task<> OnSceneLoadedComplete(std::string, Args) override {
        if (_isComplete) return {};
        ViewHelper::CloseCommonLoadingView();
        return LogicSceneManager::Instance().ChangeScene(SceneType::Lobby);
    }

    // The run's own flags already hold its frame until start-up ends; this also keeps a start that failed idle.
    void OnUpdate() override {
        if (_isComplete) BattlePVPMain::OnUpdate();
    }

    void OnLateUpdate() override {
        if (_isComplete) BattlePVPMain::OnLateUpdate();
    }

    void OnExit(const std::string&) override {
        _isComplete = false;
        SoundManager::Instance().StopBGM();
        TimeUtils::SetTimeScale(1);
        BattlePVPMain::OnDestroy();
        // Left while it still loaded (a return to login), the loading view would else stay over the next scene.
        ViewHelper::CloseCommonLoadingView();
    }

private:
    bool _isComplete = false;
};

template <class T>
void Register(const char* name, bool isBattleScene) {
    SceneDataDefine::RegisterSceneData({name, [] { return std::make_unique<T>(); }, isBattleScene});
}

}  // namespace

// The registry that the scene manager's `OnInit` would fill at the fourth place of the managers' start-up: the scenes
// are known when the features are, before any manager starts, so the manager has no start-up step of its own.
void RegisterLogicScenes() {
    Register<LoginScene>(SceneType::Login, false);
    Register<LobbyScene>(SceneType::Lobby, false);
    Register<BattleScene>(SceneType::Battle, true);
    Register<PVPTestScene>(SceneType::PVPTest, true);
}

}  // namespace wk
