#include "lobby/guide/guide_trigger_manager.h"

#include <algorithm>

#include "core/scene/logic_scene_manager.h"
#include "lobby/guide/guide_manager.h"
#include "net/session/socket_manager.h"
#include "proto/city/ctl_city_build.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

void GuideTriggerManager::Init() {
    EventDispatcher::Add(kGuideStateChange, {this, &GuideTriggerManager::OnGuideStateChange});
    EventDispatcher::Add(kGuideRefViewChange, {this, &GuideTriggerManager::OnViewGuideTrigger});
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &GuideTriggerManager::OnNoticeChangeTask});
    EventDispatcher::Add(kMainHomeBaseFixOrBuildSuccess, {this, &GuideTriggerManager::OnFixOrBuildTrigger});
    for (const Event<>* event : {&kAutoDeployMonsterSucc, &kProductTrainningStart, &kDeployMonsterSuccess,
                                 &kCompeletedLineImmediatlySucc, &kPlunderSelectSkillBuffIdListSucc}) {
        EventDispatcher::Add(*event, {this, &GuideTriggerManager::OnDeployTrigger});
    }
}

// At a return to login: the next account's guides are handed over anew with its save, and a view it has not yet
// announced must not count as the one on top.
void GuideTriggerManager::Forget() {
    for (const Task<>& walk : std::exchange(walks_, {})) walk.Stop();
    guides_.clear();
    CurTopViewName.clear();
}

bool GuideTriggerManager::IsChecking() const { return std::ranges::any_of(walks_, &Task<>::IsRunning); }

void GuideTriggerManager::OnViewGuideTrigger(const std::string& viewName) {
    CurTopViewName = viewName;
    Trigger([viewName](const GuideParentData& guide) { return guide.IsMeetViewConditions(viewName); });
}

// Which step changed is not asked: any change may have finished the guide that another waits on.
void GuideTriggerManager::OnGuideStateChange() {
    Trigger([](const GuideParentData& guide) { return guide.PreGuideId() != 0; });
}

// The socket manager hands on only a notice of status 0 whose body decodes, so neither is asked here.
void GuideTriggerManager::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    if (!notice.tasklist().empty() && LogicSceneManager::Instance().CurIsLobbyScene()) OnTaskChangeTrigger();
}

void GuideTriggerManager::OnTaskChangeTrigger() {
    Trigger([](const GuideParentData& guide) { return guide.IsRefTask(); }, GuideTriggerType::Task);
}

void GuideTriggerManager::OnFixOrBuildTrigger(int, int, int operation) {
    if (operation == md::CITY_BUILD_OPERATE_CREATE || operation == md::CITY_BUILD_OPERATE_FIX) OnDeployTrigger();
}

void GuideTriggerManager::OnDeployTrigger() {
    Trigger([](const GuideParentData& guide) { return guide.GuideModuleID() == EGuideModuleID::SLGGuide; });
}

void GuideTriggerManager::Trigger(Filter isConcerned, GuideTriggerType trigger) {
    const Task<> walk = Walk(std::move(isConcerned), trigger);
    std::erase_if(walks_, [](const Task<>& earlier) { return !earlier.IsRunning(); });
    walks_.push_back(walk);
}

Task<> GuideTriggerManager::Walk(Filter isConcerned, GuideTriggerType trigger) const {
    for (GuideParentData* guide : std::vector(guides_)) {
        if (guide->IsFinish() || !guide->m_GuideCondition || !isConcerned(*guide)) continue;
        if (co_await guide->IsMeetTheConditionsAsync())
            GuideManager::Instance().Data().AddGuideToQueue(*guide, trigger);
    }
}

}  // namespace wk
