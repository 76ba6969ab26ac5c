#pragma once

#include <cstdint>
#include <string>

namespace wk {

class HomeBaseBuildMapItemData;

/// What the defence buildings' windows read of a building's map item. Each answer falls back (0, -1, false or empty)
/// while the base has no such building.
class DefenceBuilding {
public:
    virtual ~DefenceBuilding() = default;

    /// The building's map item (`m_BuildData`), looked up anew on every use; null when the base has none.
    virtual HomeBaseBuildMapItemData* GetBuildData() const = 0;

    /// 0 while the building has no server record.
    int Level() const;
    int BuildingPos() const;
    /// "name" followed directly by "Lv." and the level.
    std::string GetBuildingName() const;
    std::string GetBuildingImg() const;
    bool IsDamaged() const;
    bool IsTopLevel() const;
    /// True at the top level or when the server allows the next level.
    bool IsHasUnlock() const;
    std::string GetLockStr() const;
    int GetLockBuildID() const;
    /// The end of the building's running job; 0 when none.
    int64_t GetUpgradeEndTime() const;
    /// The building's job has time left.
    bool IsAccelerating() const;
};

}  // namespace wk
