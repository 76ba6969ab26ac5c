#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "lobby/guide/guide_data.h"

namespace md {
class NoticeChangeTask;
}

namespace wk {

/// Hears what may make a guide due, checks the conditions of those concerned, and queues the ones that hold.
class GuideTriggerManager : public Singleton<GuideTriggerManager> {
public:
    void Init();
    /// The guides that are still to come, in table order. Nothing is triggered before this.
    void InitGuideMap(std::vector<GuideParentData*> guides) { guides_ = std::move(guides); }
    void Forget();

    /// Whether some guide's condition is still waiting for the server.
    bool IsChecking() const;

    /// The view that last announced itself. It stays when that view closes.
    std::string CurTopViewName;

    // The handlers, each walking the guides that its kind of event concerns.
    void OnViewGuideTrigger(const std::string& viewName);
    void OnGuideStateChange();
    /// Registered once for good; outside the lobby it does nothing, rather than being taken off and on again at each
    /// scene change (OnSceneChangePre, OnSceneChange).
    void OnNoticeChangeTask(const md::NoticeChangeTask& notice);
    void OnTaskChangeTrigger();
    void OnFixOrBuildTrigger(int positionId, int buildingId, int operation);
    void OnDeployTrigger();

private:
    using Filter = std::function<bool(const GuideParentData&)>;

    void Trigger(Filter isConcerned, GuideTriggerType trigger = GuideTriggerType::None);
    Task<> Walk(Filter isConcerned, GuideTriggerType trigger) const;

    // One list, filtered per kind of walk, stands for the view, guide-end, task and home-base trigger maps
    // (m_ViewTriggerMap, m_GuideEndTriggerMap, m_TaskTriggerMap, m_SlgTriggerMap): each held the same guides in the
    // same table order, and the filters are the rules by which they were filled.
    std::vector<GuideParentData*> guides_;
    std::vector<Task<>> walks_;
};

}  // namespace wk
