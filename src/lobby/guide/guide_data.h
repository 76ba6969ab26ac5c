#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "lobby/guide/guide_parent_data.h"
#include "ui/framework/view_ids.h"

namespace wk {

class GuideSaveData;

/// Why a guide is queued.
enum class GuideTriggerType { None, Task, Level, PassLevel, Window };

/// The guide's state machine: every guide and step, the two queues, and the step that is current.
class GuideData {
public:
    /// Builds the guides from the tables.
    void Init();
    /// Marks what the save lists as finished, and hands the other guides to the triggers (InitTrriggerDataList). The
    /// manager calls it once a login, which stands for m_IsInitTriggerMap.
    void UpdateGuideState(const GuideSaveData& save);
    /// Drops the current guide unsaved and forgets all progress, for the next login.
    void Reset();

    /// Null for an unknown id.
    GuideStep GetGuideSingleDataByID(EGuideID id) const;
    const GuideStep& CurrentSubGuide() const { return m_CurrentSubGuide; }
    bool IsGuiding() const { return m_CurrentParentGuide != nullptr; }

    /// Queues a guide whose conditions hold, and readies one if none is current.
    void AddGuideToQueue(GuideParentData& guide, GuideTriggerType trigger);
    void ClearGuideQueue();

    /// The tables are read at start-up, before anything can be queued, so no flag (m_IsInit) is asked.
    bool IsCanLaunchNewGuide() const;
    bool IsHasPopNewGuides() const;
    /// Takes the pop-up turn, in which the lobby's guides run one after another.
    void OnLaunchNewGuide();

    /// Starts the current guide's next step, unless that is running or lacks its node or action.
    void TryGuide();
    /// The step is no longer on screen and was not finished: the next try starts it again.
    void SuspendStep(const GuideStep& step) const;
    Task<> OnFinishCurGuide();
    /// Saves the current guide as finished, without its remaining steps, and drops those that wait.
    void SkipCurGuide();

    /// Drops from both queues the guides whose conditions no longer hold.
    Task<> CheckGuidePopDataConditionAgain();
    /// Tries the current guide's step again, or makes the waiting guide with the lowest priority value current and
    /// starts it; false when there is neither.
    bool ReadyGuide();
    /// Takes the first guide by priority out of the queue of the turn; null when it is empty.
    GuideParentData* GetCanGuide();
    /// Gives the pop-up turn back, closes the guide's windows and leaves no guide current.
    void CompleteAllGuide();

private:
    using Queue = std::vector<GuideParentData*>;

    std::vector<GuideStep> InitSubGuideList(const Configs::GuideMotherItem& row);
    /// A step with a finger or a mask, and a line of dialogue. The manager's openers, kept here beside the `TryGuide`
    /// that alone calls them.
    void ShowForceOrWeakGuideView(const GuideStep& guideSingle);
    void ShowGuildeDialogueView(const GuideStep& step);
    Task<> ShowStep(GuideStep step, WindowModel window);
    void FinishGuide();

    /// A deque, so that the queues and the triggers can point into it. Nothing looks a guide up by its id, so there is
    /// no m_GuideParentDict beside it.
    std::deque<GuideParentData> m_GuildeList;
    std::unordered_map<EGuideID, GuideStep> m_GuideSubDict;
    Queue m_PopCandidateList;
    Queue m_WaitTriggerList;

    GuideParentData* m_CurrentParentGuide = nullptr;
    /// Null until the current guide has tried a step.
    GuideStep m_CurrentSubGuide;
    bool m_IsInPopFlow = false;
};

}  // namespace wk
