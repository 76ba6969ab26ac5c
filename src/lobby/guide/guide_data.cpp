#include "lobby/guide/guide_data.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/guide/guide_trigger_manager.h"
#include "lobby/guide/user_setting.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum EGuideState;

/// False when it was in that state already.
template <class GuideOrStep>
bool ChangeState(GuideOrStep& subject, EGuideState state) {
    if (std::exchange(subject.m_GuideState, state) == state) return false;
    const std::string name = EnumName(subject.GuideID());
    if (state == Wait) Log::LogWarning("{0}加入指引等待队列", name);
    if (state == Ready) Log::LogWarning("{0}加入指引准备队列", name);
    if (state == Running) Log::LogWarning("{0}开始指引", name);
    if (state == Complete) Log::LogWarning("{0}完成指引", name);
    return true;
}

// The state changes (UpdateParentGuideState, UpdateSubGuideState) are this file's alone: nothing else moves a guide.
void UpdateParentGuideState(GuideParentData& guide, EGuideState state) { ChangeState(guide, state); }

// Only the current guide's steps come here: a skipped guide's step is suspended instead (SkipCurGuide).
void UpdateSubGuideState(GuideSingleData& step, EGuideState state) {
    if (!ChangeState(step, state)) return;
    if (state == Complete) GuideManager::Instance().UnRegistGuideNode(step.GuideID());
    EventDispatcher::Fire(kGuideStateChange, step.GuideID());
}

void SaveAsFinished(const GuideParentData& guide) {
    // A guide runs only once the save has come; a logout in the middle of a step drops it.
    if (GuideSaveData* save = GuideManager::Instance().SaveData()) save->SaveParentGuideId(guide.GuideID());
    UerInfoOnServerManager::Instance().ReqSetUserSettingData();
}

}  // namespace

void GuideData::Init() {
    for (const auto& row : Configs::GuideMother()) {
        if (row.IsShield != 1) m_GuildeList.emplace_back(row, InitSubGuideList(row));
    }
}

std::vector<GuideStep> GuideData::InitSubGuideList(const Configs::GuideMotherItem& row) {
    std::vector<GuideStep> steps;
    for (const int id : row.GuideSonList) {
        const auto* stepRow = Configs::GuideSon().Find(id);
        // A step is made only from a row it has, so none is left at its defaults with the error
        // "GuideSingleData::InitInfoWithCfg cfgID: … is null".
        if (!stepRow || stepRow->IsShield == 1) continue;
        // A step that an earlier guide listed is shared, so no step is ever added twice (AddSubGuideDataToDic)
        // and the warning "指引节点已存在，请检查配置文件guideID：{0}" has no case to report.
        GuideStep& step = m_GuideSubDict[static_cast<EGuideID>(id)];
        if (!step) step = std::make_shared<GuideSingleData>(*stepRow);
        steps.push_back(step);
    }
    return steps;
}

void GuideData::UpdateGuideState(const GuideSaveData& save) {
    std::vector<GuideParentData*> open;
    for (GuideParentData& guide : m_GuildeList) {
        if (save.IsFinishParentGuide(guide.GuideID())) {
            guide.m_GuideState = Complete;
            continue;
        }
        open.push_back(&guide);
        for (const GuideStep& step : guide.m_SubGuideList) {
            const bool closesGroup = step->row.IsKeyGuide == 1 && save.IsFinishChildeGuide(step->GuideID());
            if (closesGroup) guide.SetGroupGuideState(step->row.GroupID, Complete);
        }
    }
    GuideTriggerManager::Instance().InitGuideMap(open);
}

void GuideData::Reset() {
    ClearGuideQueue();
    for (GuideParentData& guide : m_GuildeList) guide.m_GuideState = None;
    for (auto& [id, step] : m_GuideSubDict) step->m_GuideState = None;
    CompleteAllGuide();
}

GuideStep GuideData::GetGuideSingleDataByID(EGuideID id) const {
    const auto found = m_GuideSubDict.find(id);
    return found != m_GuideSubDict.end() ? found->second : nullptr;
}

void GuideData::AddGuideToQueue(GuideParentData& guide, GuideTriggerType trigger) {
    if (GuideManager::Instance().IsSkipGuide() || guide.m_GuideState == Running || guide.IsFinish()) return;
    if (std::ranges::count(m_WaitTriggerList, &guide) > 0 || std::ranges::count(m_PopCandidateList, &guide) > 0) return;

    if (guide.GuideModuleID() == EGuideModuleID::SLGGuide) m_WaitTriggerList.push_back(&guide);
    if (guide.GuideModuleID() == EGuideModuleID::NewGuide) m_PopCandidateList.push_back(&guide);
    UpdateParentGuideState(guide, Wait);
    if (trigger == GuideTriggerType::Task) CheckGuidePopDataConditionAgain();
    if (!m_CurrentParentGuide) ReadyGuide();
}

Task<> GuideData::CheckGuidePopDataConditionAgain() {
    for (Queue* queue : {&m_PopCandidateList, &m_WaitTriggerList}) {
        // The queue may change during each wait.
        Queue failed;
        for (GuideParentData* guide : Queue(*queue)) {
            if (!co_await guide->IsMeetTheConditionsAsync()) failed.push_back(guide);
        }
        for (GuideParentData* guide : failed) {
            if (std::erase(*queue, guide) > 0)
                Log::LogWarning("条件改变，从引导队列中剔除{0}", EnumName(guide->GuideID()));
        }
    }
}

void GuideData::ClearGuideQueue() {
    Log::LogWarning("清空引导队列！！！");
    m_WaitTriggerList.clear();
    m_PopCandidateList.clear();
}

bool GuideData::IsCanLaunchNewGuide() const {
    return !GuideManager::Instance().IsSkipGuide() && !m_CurrentParentGuide && IsHasPopNewGuides();
}

bool GuideData::IsHasPopNewGuides() const { return !m_PopCandidateList.empty(); }

/// The queue of the turn: the pop-up candidates while the guides hold the turn, else those waiting for a trigger.
GuideParentData* GuideData::GetCanGuide() {
    Queue& queue = m_IsInPopFlow ? m_PopCandidateList : m_WaitTriggerList;
    if (queue.empty()) return nullptr;
    GuideParentData* best =
        std::ranges::min(queue, {}, [](const GuideParentData* guide) { return guide->row.Priority; });
    std::erase(queue, best);
    return best;
}

void GuideData::OnLaunchNewGuide() {
    if (std::exchange(m_IsInPopFlow, true)) return;
    // Held with nothing to run, the turn would keep every later pop-up of the lobby waiting.
    if (!ReadyGuide()) CompleteAllGuide();
}

bool GuideData::ReadyGuide() {
    if (!m_CurrentParentGuide) m_CurrentParentGuide = GetCanGuide();
    if (!m_CurrentParentGuide || m_CurrentParentGuide->IsFinish()) return false;
    UpdateParentGuideState(*m_CurrentParentGuide, Ready);
    TryGuide();
    return true;
}

void GuideData::TryGuide() {
    if (!m_CurrentParentGuide) return;
    UpdateParentGuideState(*m_CurrentParentGuide, Running);

    // The first step not complete (GetSubGuideWithConditions). No current step yet stands for m_currentSubGuideIndex
    // -1: a guide that was restored half done replays its first step, which leads back to where the player was.
    const auto isOpen = [this](const GuideStep& step) { return !m_CurrentSubGuide || step->m_GuideState != Complete; };
    const auto next = std::ranges::find_if(m_CurrentParentGuide->m_SubGuideList, isOpen);
    if (next == m_CurrentParentGuide->m_SubGuideList.end()) {
        Log::LogWarning("当前指引子索引越界");
        // Left current, a guide with nothing to run would hold the guide's turn for good.
        return FinishGuide();
    }
    const GuideStep step = m_CurrentSubGuide = *next;
    if (step->m_GuideState == Running) return;
    if (step->IsMissingNode()) return Log::LogWarning("强制引导节点为空   {0}", EnumName(step->GuideID()));
    if (step->IsMissingCameraAction()) {
        return Log::LogWarning("GuideSingleData 未设置引导镜头动画{0}", EnumName(step->GuideID()));
    }

    UpdateSubGuideState(*step, Running);
    switch (step->GuideType()) {
        case EGuideType::None:
        case EGuideType::Highlight: break;
        case EGuideType::Dialoge: ShowGuildeDialogueView(step); break;
        default: ShowForceOrWeakGuideView(step);
    }
}

// TryGuide has already refused a step without its node or camera action, with its own warning, so the windows' openers
// do not check again before the delay, nor log "GuideSingleData 未设置引导节点" or "GuideSingleData 未设置引导动画".
void GuideData::ShowForceOrWeakGuideView(const GuideStep& guideSingle) {
    ShowStep(guideSingle, WindowModel::GuideView);
}

// A dialogue step without a line still opens its window, whose next button moves the guide on: held back, the step
// would stay running with nothing to end it.
void GuideData::ShowGuildeDialogueView(const GuideStep& step) { ShowStep(step, WindowModel::GuideDialogueView); }

Task<> GuideData::ShowStep(GuideStep step, WindowModel window) {
    co_await GuideDelay(step->DelayNum());
    // Asked again after the wait: the step may have been skipped, its node gone or the lobby left meanwhile, and a
    // window opened then would point at nothing.
    if (step != m_CurrentSubGuide || step->m_GuideState != Running) co_return;
    if (step->IsMissingNode() || !LogicSceneManager::Instance().CurIsLobbyScene()) co_return SuspendStep(step);
    if (window == WindowModel::GuideView) Log::LogInfo("打开引导界面");
    UIManager::OpenWindow(window, {step});
}

void GuideData::SuspendStep(const GuideStep& step) const {
    if (step->m_GuideState == Running) step->m_GuideState = Wait;
}

Task<> GuideData::OnFinishCurGuide() {
    const GuideStep step = m_CurrentSubGuide;
    if (!step) co_return;
    // The end delay is over by now; a step that has one also waits its start delay again.
    if (step->EndDelayNum() >= 1) co_await GuideDelay(step->DelayNum());
    if (step != m_CurrentSubGuide) co_return;

    // A step's window closes itself once its step is complete, so no kind of step needs its window closed here. The
    // save may have gone with a logout during the delay.
    if (GuideSaveData* save = GuideManager::Instance().SaveData()) save->SaveChildGuideID(step->GuideID());
    UpdateSubGuideState(*step, Complete);
    UerInfoOnServerManager::Instance().ReqSetUserSettingData();
    // A listener of the step's completion may have skipped the guide or moved it on; advancing again would run the
    // next step twice.
    if (step != m_CurrentSubGuide) co_return;

    if (step == m_CurrentParentGuide->m_SubGuideList.back()) co_return FinishGuide();
    // What follows an end step still runs now, but is not offered again after a restart.
    if (step->row.IsEndGuide == 1) SaveAsFinished(*m_CurrentParentGuide);
    TryGuide();
}

// The finished guides are saved, and kept in no list of this run (m_HaveFinishList), which nothing read.
void GuideData::FinishGuide() {
    SaveAsFinished(*m_CurrentParentGuide);
    UpdateParentGuideState(*std::exchange(m_CurrentParentGuide, nullptr), Complete);
    m_CurrentSubGuide = nullptr;
    if (!ReadyGuide()) CompleteAllGuide();
}

void GuideData::SkipCurGuide() {
    if (!m_CurrentSubGuide) return;
    UpdateParentGuideState(*m_CurrentParentGuide, Complete);
    SaveAsFinished(*m_CurrentParentGuide);
    // Left running, a step that another guide shares would be taken as shown already and never open there.
    SuspendStep(m_CurrentSubGuide);
    ClearGuideQueue();
    CompleteAllGuide();
}

// The windows close before the turn goes back, and every copy of them: the pipeline may hand the turn straight to
// the next guide, whose new window would otherwise be closed at once, and a stale copy would cover the lobby.
void GuideData::CompleteAllGuide() {
    m_CurrentParentGuide = nullptr;
    m_CurrentSubGuide = nullptr;
    for (const WindowModel window :
         {WindowModel::GuideMaskView, WindowModel::GuideView, WindowModel::GuideDialogueView}) {
        while (UIManager::IsOpen(window)) UIManager::CloseWindow(window);
    }
    if (!std::exchange(m_IsInPopFlow, false)) return;
    PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_GUIDEVIEW);
}

}  // namespace wk
