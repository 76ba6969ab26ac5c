/*
 * Answers a pass window's questions about one group by passing the stored group id to the shared
 * pass store on each call, so no figure is cached here.
 */
#include "activities/framework/activity_pass_group_data.h"

#include <algorithm>

#include "commerce/pass/battle_pass_manager.h"

namespace wk {
namespace {

const BattlePassData& Store() { return BattlePassManager::Instance().PassData(); }

}  // namespace

const std::vector<PassLevelData>* ActivityPassGroupData::GetAllPassLevelData() const {
    return Store().GetAllPassLevelDataByPassType_Act(m_GroupId);
}

const std::vector<SinglePassGearData>* ActivityPassGroupData::GetAllPassGearDataByPassType() const {
    return Store().GetAllPassGearDataByPassType_Act(m_GroupId);
}

// Turns the group's running total into progress within the level: at level 4 with a total of 250
// and a base of 200 it gives 50. A total below the base is returned whole.
int ActivityPassGroupData::GetCurProgress() const {
    const int total = Store().GetCurProgress_Act(m_GroupId);
    const PassLevelData* level = Store().GetCurLevelDataByType_Act(m_GroupId);
    if (!level) return 0;
    const int base = Store().GetDiffProgress_Act(m_GroupId, std::max(level->Level() - 1, 1));
    return total >= base ? total - base : total;
}

int ActivityPassGroupData::GetNeedProgress() const { return Store().GetCurNeedConsumeCnt_Act(m_GroupId); }

float ActivityPassGroupData::GetPassProgressPercent() const {
    const int need = GetNeedProgress();
    // Returning here also keeps the division below from having a zero divisor.
    if (need == 0) return 1.0f;
    return std::clamp(static_cast<float>(GetCurProgress()) / static_cast<float>(need), 0.0f, 1.0f);
}

PassProgress ActivityPassGroupData::Progress() const {
    return {.current = GetCurProgress(), .need = GetNeedProgress(), .percent = GetPassProgressPercent()};
}

}  // namespace wk
