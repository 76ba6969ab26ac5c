#pragma once

#include <map>
#include <string>

#include "config/enums/base_build_type.h"

namespace wk {

/// What a plot shows, derived from its record.
enum class BaseBuildStatus : int {
    None = 0,
    Damage = 1,
    FixIng = 2,
    BuildIng = 3,
    CannotUpgrade = 4,
    CanUpgrade = 5,
    UpgradeIng = 6,
};

/// The `BuildingType` column.
enum class BaseBuildType : int { Function = 1, Produce = 2 };

/// The grades of a defending monster.
enum class ZombieTestSubjectType : int { None = 0, Soldier = 1, Elite = 2, Leader = 3 };

/// The labels of a monster card by grade.
struct HomeBaseEnum {
    static const std::map<ZombieTestSubjectType, std::string>& ZombiesTitleDic();
    static const std::map<ZombieTestSubjectType, std::string>& ZombiesBgDic();
};

}  // namespace wk
