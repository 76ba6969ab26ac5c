#include "lobby/guide/guide_manager.h"

#include <utility>

#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/io/key_value_store.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_trigger_manager.h"
#include "lobby/guide/user_setting.h"

namespace wk {
namespace {

constexpr char kSkipGuidePreference[] = "SkipGuide";
constexpr int kSettleMilliseconds = 200;

UerInfoOnServerManager& Setting() { return UerInfoOnServerManager::Instance(); }

}  // namespace

GuideManager::GuideManager() : m_GuideData(std::make_unique<GuideData>()) {}
GuideManager::~GuideManager() = default;

void GuideManager::Init() {
    IsSkipGuideFromClient = KeyValueStore::Device().Get(kSkipGuidePreference) == "1";
    m_GuideData->Init();
    GuideTriggerManager::Instance().Init();
    // Only the side before the change has work (OnSceneChangePre); an OnSceneChange after it would do nothing.
    EventDispatcher::Add(kOnChangeLogicScene, {this, &GuideManager::OnSceneChangePre});
    EventDispatcher::Add(kOnBackToLogIn, {this, &GuideManager::OnBackToLogIn});
}

Task<> GuideManager::UpdateGuideDataWithSrvMsg() {
    if (!std::exchange(m_IsFirstEnter, false)) co_return;
    if (!co_await Setting().ReqGetUserSettingData()) {
        // No save came, so none is applied: the next showing of the battle panel asks again.
        m_IsFirstEnter = true;
        co_return;
    }
    IsSkipGuideFromServer = Setting().IsSkipGuide;
    m_GuideData->UpdateGuideState(*SaveData());
}

void GuideManager::OnSceneChangePre(const std::string& oldScene, const std::string&) {
    if (oldScene == SceneType::Lobby) m_GuideData->ClearGuideQueue();
}

// Kept, the next account would be guided by this one's save, or not at all.
void GuideManager::OnBackToLogIn() {
    m_IsFirstEnter = true;
    IsSkipGuideFromServer = false;
    Setting().Forget();
    GuideTriggerManager::Instance().Forget();
    m_GuideData->Reset();
}

// The step is found here and written at once, so the data needs no RegistGuideNode or UnRegistGuideNode of its own.
void GuideManager::RegistGuideNode(EGuideID id, Ref<Node> node, Action action) {
    const GuideStep step = m_GuideData->GetGuideSingleDataByID(id);
    if (!step) return Log::LogWarning("指引节点不存在，请检查配置文件guideID：{0}", EnumName(id));
    step->m_GuideNode = std::move(node);
    step->m_GuideAction = std::move(action);
}

void GuideManager::UnRegistGuideNode(EGuideID id) {
    if (m_GuideData->GetGuideSingleDataByID(id)) RegistGuideNode(id, nullptr, nullptr);
}

Task<> GuideManager::TryStartGuide(bool isImmediately) {
    if (!isImmediately) co_await GuideDelay(kSettleMilliseconds);
    m_GuideData->TryGuide();
}

// The windows' openers (ShowForceOrWeakGuideView, ShowGuildeDialogueView) live on the guide data, whose TryGuide
// alone calls them.
void GuideManager::FinishCurGuide() { m_GuideData->OnFinishCurGuide(); }
void GuideManager::SkipCurGuide() { m_GuideData->SkipCurGuide(); }
bool GuideManager::IsGuiding() const { return m_GuideData->IsGuiding(); }
bool GuideManager::IsCanStartNewGuide() const { return m_GuideData->IsCanLaunchNewGuide(); }
void GuideManager::LanuchNewGuide() { m_GuideData->OnLaunchNewGuide(); }

EGuideID GuideManager::CurrentSubGuideID() const {
    const GuideStep& step = m_GuideData->CurrentSubGuide();
    return step ? step->GuideID() : EGuideID::None;
}

// Before the save has come nothing counts as finished, so no guide that needs another goes ahead of it.
bool GuideManager::HasFinished(EParentGuideID guide) const {
    return SaveData() && SaveData()->IsFinishParentGuide(guide);
}

GuideSaveData* GuideManager::SaveData() const {
    return Setting().UserSettingInfo ? &Setting().UserSettingInfo->GuideSaveInfo : nullptr;
}

}  // namespace wk
