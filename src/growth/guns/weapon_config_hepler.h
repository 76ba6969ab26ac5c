#pragma once

#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"

namespace wk {

/// Rules over the gun tables. Those that item cells need too are kept in core.
// TODO(guns): the rules of composing, resetting, levels, abilities and the collection.
class WeaponConfigHepler {
public:
    static int GetWeaponBGQuality(int qualityLevel) { return PropHelper::GetWeaponBGQuality(qualityLevel); }
    static bool IsSWeapon(int weaponId) { return wk::IsSWeapon(weaponId); }
};

}  // namespace wk
