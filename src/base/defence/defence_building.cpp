/*
 * Answers the defence windows' questions about a building from its map item, which each method
 * fetches through the virtual GetBuildData and checks for null before reading. Nothing is kept
 * between calls, so an answer follows the base's current data and no pointer to a removed item can
 * linger here.
 */
#include "base/defence/defence_building.h"

#include "base/home_base/home_base_map_data.h"
#include "core/format.h"

namespace wk {

// Until the building stands on the map it reads as unbuilt: level 0, no picture, nothing running, nothing to unlock.
int DefenceBuilding::Level() const {
    const auto* item = GetBuildData();
    return item ? item->GetLevel() : 0;
}

int DefenceBuilding::BuildingPos() const {
    const auto* item = GetBuildData();
    return item ? item->GetBuildPosID() : 0;
}

std::string DefenceBuilding::GetBuildingName() const {
    const auto* item = GetBuildData();
    // A building named "Wall" at level 3 reads "WallLv.3"; without a map item the name is empty
    // and the text is "Lv.0".
    return Format("{0}Lv.{1}", item ? item->GetName() : std::string(), Level());
}

std::string DefenceBuilding::GetBuildingImg() const {
    const auto* item = GetBuildData();
    return item ? item->GetBuildImgPath() : std::string();
}

bool DefenceBuilding::IsDamaged() const {
    const auto* item = GetBuildData();
    return item && item->GetBuildStatus() == BaseBuildStatus::Damage;
}

bool DefenceBuilding::IsTopLevel() const {
    const auto* item = GetBuildData();
    return item && item->IsTopLevel();
}

bool DefenceBuilding::IsHasUnlock() const {
    const auto* item = GetBuildData();
    return item && item->UpgradeHasUnlock();
}

std::string DefenceBuilding::GetLockStr() const {
    const auto* item = GetBuildData();
    return item ? item->GetUpgradeLockTip() : std::string();
}

int DefenceBuilding::GetLockBuildID() const {
    const auto* item = GetBuildData();
    // GoToBlockingBuilding ignores ids below 1, so this -1 leads nowhere.
    return item ? item->GetUpgradeLockBuildID() : -1;
}

int64_t DefenceBuilding::GetUpgradeEndTime() const {
    const auto* item = GetBuildData();
    // The 0 lies before any server time, so a comparison with the clock finds no job running.
    return item ? item->GetBuildHandleEndTime() : 0;
}

bool DefenceBuilding::IsAccelerating() const {
    const auto* item = GetBuildData();
    return item && item->GetBuildHandleLeftTime() > 0;
}

}  // namespace wk
