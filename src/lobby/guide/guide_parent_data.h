#pragma once

#include <string>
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
    GuideParentData(const Configs::GuideMotherItem& row, std::vector<GuideStep> listedSteps);

    EParentGuideID GuideID() const { return static_cast<EParentGuideID>(row.GuideMotherID); }
    EGuideModuleID GuideModuleID() const { return static_cast<EGuideModuleID>(row.GuideModuleID); }
    bool IsFinish() const { return m_GuideState == EGuideState::Complete; }
    void SetGroupGuideState(int groupId, EGuideState groupState) const;

    /// The server's switch, then the GuideCondition row, then the guide's own condition, which may ask the server.
    Task<bool> IsMeetTheConditionsAsync() const;
    bool IsMeetViewConditions(const std::string& viewName) const;

    const Configs::GuideMotherItem& row;
    /// Null for a guide without one, which never starts.
    const Configs::GuideConditionItem* m_GuideCondition = nullptr;
    /// In the order in which they run.
    std::vector<GuideStep> m_SubGuideList;
    EGuideState m_GuideState = EGuideState::None;

private:
    bool IsModuleOpen() const;
    bool IsMeetTheTableConditions() const;
};

}  // namespace wk
