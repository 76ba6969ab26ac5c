#pragma once

#include <memory>

#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "lobby/guide/guide_events.h"

namespace wk {

class GuideData;
class GuideSaveData;

/// The novice guide as views see it: they register the buttons that its steps point at, and let it try the next step.
class GuideManager : public Singleton<GuideManager> {
public:
    GuideManager();
    ~GuideManager();

    void Init();
    /// Fetches and applies the guide save, once a login. No guide starts before it has come.
    Task<> UpdateGuideDataWithSrvMsg();

    /// A tap on the node during that step runs `action` in place of the node's own handler. The latest call holds.
    void RegistGuideNode(EGuideID id, Ref<Node> node, Action action);
    void UnRegistGuideNode(EGuideID id);
    /// Starts the current step if it was waiting for its node; unless `isImmediately`, once the view has settled.
    Task<> TryStartGuide(bool isImmediately = false);
    void FinishCurGuide();
    void SkipCurGuide();

    bool IsGuiding() const;
    /// `None` when no step is current.
    EGuideID CurrentSubGuideID() const;
    /// Whether the save lists the guide as finished.
    bool HasFinished(EParentGuideID guide) const;

    /// The condition and the start of the guide's turn among the lobby's pop-ups.
    bool IsCanStartNewGuide() const;
    void LanuchNewGuide();

    GuideData& Data() const { return *m_GuideData; }
    /// Null until it has been fetched. It is the user setting's own, read there each time rather than kept
    /// (m_SaveData).
    GuideSaveData* SaveData() const;

    bool IsSkipGuide() const { return IsSkipGuideFromClient || IsSkipGuideFromServer; }

    /// Set by the device preference "SkipGuide", and by the server. Either keeps every guide from starting.
    bool IsSkipGuideFromClient = false;
    bool IsSkipGuideFromServer = false;

private:
    /// The guides waiting their turn are dropped with the lobby.
    void OnSceneChangePre(const std::string& oldScene, const std::string& newScene);
    void OnBackToLogIn();

    std::unique_ptr<GuideData> m_GuideData;
    bool m_IsFirstEnter = true;
};

}  // namespace wk
