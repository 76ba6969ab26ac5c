/*
 * Decides whether a guide may start at this moment. Construction puts its steps in running order
 * and looks up the condition row; IsMeetTheConditionsAsync then asks the module's switch, the
 * condition row and the guide's own condition in turn, stopping at the first refusal. The checks
 * draw on shared managers, so the answer can change between two calls.
 */
#include "lobby/guide/guide_parent_data.h"

#include <algorithm>

#include "core/log/log.h"
#include "lobby/guide/guide_conditions.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/guide/guide_trigger_manager.h"
#include "lobby/guide/user_setting.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {

GuideParentData::GuideParentData(const Configs::GuideMotherItem& row, std::vector<GuideStep> listedSteps)
    : row(row), m_SubGuideList(std::move(listedSteps)) {
    // Stable, so steps of equal Sort keep their listed order: Sorts 2, 1, 1 run as second, third,
    // first.
    std::ranges::stable_sort(m_SubGuideList, {}, [](const GuideStep& step) { return step->row.Sort; });
    if (row.TriggerConditions <= 0) return;
    m_GuideCondition = Configs::GuideCondition().Find(row.TriggerConditions);
    // A row that names a missing condition is a table fault: the guide then never starts.
    if (!m_GuideCondition) Log::LogError("GuideConditionItem not found, id:{0}", row.TriggerConditions);
}

void GuideParentData::SetGroupGuideState(int groupId, EGuideState groupState) const {
    for (const GuideStep& step : m_SubGuideList) {
        // A step is shared by the guides that list it, so the new state shows in each of them.
        if (step->row.GroupID == groupId) step->m_GuideState = groupState;
    }
}

Task<bool> GuideParentData::IsMeetTheConditionsAsync() const {
    return IsModuleOpen() && IsMeetTheConditions() ? IsMeetTheCustomConditions(GuideID()) : FromResult(false);
}

bool GuideParentData::IsMeetViewConditions(const std::string& viewName) const {
    return !viewName.empty() && ViewName() == viewName;
}

bool GuideParentData::IsModuleOpen() const {
    const auto& setting = UerInfoOnServerManager::Instance();
    switch (GuideModuleID()) {
        case EGuideModuleID::NewGuide: return setting.IsNewPlayer;
        case EGuideModuleID::SLGGuide: return setting.IsOpenSlgGuide;
        default: return true;
    }
}

bool GuideParentData::IsMeetTheConditions() const {
    // Must come first: a guide without a condition has an empty ViewName, which matches no view,
    // so a null m_GuideCondition is never read below.
    if (!IsMeetViewConditions(GuideTriggerManager::Instance().CurTopViewName)) return false;
    const auto& player = LobbyPlayerDataManager::Instance();
    if (player.Lv() < m_GuideCondition->TriggerType4 ||
        player.GetPlayerPassLevel() < m_GuideCondition->TriggerConditions1) {
        return false;
    }
    return PreGuideId() < 1 || GuideManager::Instance().HasFinished(static_cast<EParentGuideID>(PreGuideId()));
}

}  // namespace wk
