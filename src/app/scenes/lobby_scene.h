#pragma once

#include "core/scene/logic_scene_manager.h"

namespace wk {

/// The lobby, and what the player sees first in it: the story, a saved battle, the feature just played, or pop-ups.
class LobbyScene : public SceneBase {
public:
    static LobbyScene& Get() { return dynamic_cast<LobbyScene&>(SceneDataDefine::GetSceneInstance(SceneType::Lobby)); }

    Task<> OnEnter(std::string oldSceneType, Args args) override;
    Task<> OnSceneLoadedComplete(std::string oldSceneType, Args args) override;
    void OnExit(const std::string& newSceneType) override;

    /// The next login looks for a saved battle again.
    void ResetHasHandleResumeBattle() { hasHandleResumeBattle = false; }
    /// A new player goes straight into the story, without the lobby's screens.
    bool CheckCanSkipLobbyAssetLoad() const;
    /// The work of the process's first lobby entry; the entry waits for it before it clears the flag.
    Task<> onFirstEnterLobby();
    Task<> GotoFirstGuide();
    void GoToSecondGuide();
    Task<> OnLoginToLobby();
    Task<> OnPVPTestToLobby();

private:
    bool IsDemoPending() const;
    Task<> ResumeBattleOrShowPopUps();

    bool isFirstEnterLobby = true;
    bool hasHandleSpecialFlow = false;
    /// The demo was flown before the opening story, so the first battle comes after it.
    bool demoBeforeStory_ = false;
    bool hasHandleResumeBattle = false;
};

}  // namespace wk
