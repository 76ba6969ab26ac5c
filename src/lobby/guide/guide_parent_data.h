#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/tables/guide_condition.h"
#include "config/tables/guide_mother.h"
#include "lobby/guide/guide_single_data.h"

namespace wk {

enum class EGuideModuleID {
    None,
    NewGuide,  ///< The lobby's: it waits for its turn among the pop-ups.
    SLGGuide,  ///< The home base's: it starts as soon as no other guide runs.
};

/// One guide: its GuideMother row, its steps, and the conditions on which it starts.
class GuideParentData {
public:
    /// Takes the row and the steps it lists, and finds its condition (InitInfoWithCfg, InitTriggerCondition).
    GuideParentData(const Configs::GuideMotherItem& row, std::vector<GuideStep> listedSteps);

    EParentGuideID GuideID() const { return static_cast<EParentGuideID>(row.GuideMotherID); }
    EGuideModuleID GuideModuleID() const { return static_cast<EGuideModuleID>(row.GuideModuleID); }
    bool IsFinish() const { return m_GuideState == EGuideState::Complete; }
    /// Picks the group's steps out of the one list, which stands for m_GroupGuideListDic.
    void SetGroupGuideState(int groupId, EGuideState groupState) const;

    /// The server's switch, then the GuideCondition row, then the guide's own condition, which may ask the server.
    Task<bool> IsMeetTheConditionsAsync() const;
    bool IsMeetViewConditions(const std::string& viewName) const;

    /// Read in place rather than copied into m_GuideId, m_GuideModuleID and m_Priority.
    const Configs::GuideMotherItem& row;
    /// The guide that must be finished first, 0 for none.
    int PreGuideId() const { return m_GuideCondition ? m_GuideCondition->TriggerConditions2 : 0; }
    /// The window whose showing may make it due; empty for none.
    std::string_view ViewName() const {
        return m_GuideCondition ? std::string_view(m_GuideCondition->TriggerConditions3) : std::string_view();
    }
    /// Whether a change of tasks may make it due.
    bool IsRefTask() const { return m_GuideCondition && m_GuideCondition->TriggerType6 == 1; }

    /// Null for a guide without one, which never starts (GetConditions). The row is read in place of a GuideCondition
    /// filled from it (InitGuideCondition: its m_ViewName, m_PassLevel, m_PreGuideId, m_Level and m_IsRefTask).
    const Configs::GuideConditionItem* m_GuideCondition = nullptr;
    /// In the order in which they run (GetSubGuideList).
    std::vector<GuideStep> m_SubGuideList;
    /// Changed by the guide data, which logs each change (SetGuideState).
    EGuideState m_GuideState = EGuideState::None;

private:
    bool IsModuleOpen() const;
    /// The condition row's checks: the top view, the levels and the guide that must come first.
    bool IsMeetTheConditions() const;
};

}  // namespace wk
