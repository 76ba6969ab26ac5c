#pragma once

#include <vector>

#include "commerce/pass/battle_pass_data.h"

namespace wk {

/// A read-only view of one activity pass group of the pass store, for the activities whose pass window reads its
/// progress through a data object of its own.
class ActivityPassGroupData {
public:
    void SetGroupId(int groupId) { m_GroupId = groupId; }
    int GroupId() const { return m_GroupId; }
    const std::vector<PassLevelData>* GetAllPassLevelData() const;
    const std::vector<SinglePassGearData>* GetAllPassGearDataByPassType() const;
    /// The progress inside the current level; 0 once every level is achieved.
    int GetCurProgress() const;
    int GetNeedProgress() const;
    /// Full when the current level needs nothing.
    float GetPassProgressPercent() const;
    /// The three figures above, for a pass window's bar and label.
    PassProgress Progress() const;

private:
    int m_GroupId = 0;
};

}  // namespace wk
