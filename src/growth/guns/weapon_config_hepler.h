#pragma once

#include "config/tables/new_weapon_quality_config.h"
#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"

namespace wk {

/// Rules over the gun tables. Those that item cells need too are kept in core.
// TODO(guns): the rules of composing, resetting, levels, abilities and the collection.
class WeaponConfigHepler {
public:
    static int GetWeaponBGQuality(int qualityLevel) { return PropHelper::GetWeaponBGQuality(qualityLevel); }
    /// The colour class of a quality level; 0 for a level without a row.
    static int GetWeaponQualityTypeByLevel(int qualityLevel) {
        const auto* row = Configs::NewWeaponQualityConfig().Find(qualityLevel);
        return row ? row->Quality : 0;
    }
    static bool IsSWeapon(int weaponId) { return wk::IsSWeapon(weaponId); }
};

}  // namespace wk
