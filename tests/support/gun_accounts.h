/*
 * Cuts an account's guns down to the starter rifle, rewriting the owned copies, the per-weapon
 * details and the overall level and quality together so that they agree.
 */
#pragma once

#include <algorithm>

#include "config/enums/default_ids.h"
#include "proto/map.h"
#include "standin/features/guns.h"

namespace wk {

/// Leaves the player the starter rifle alone, equipped, at weaponry level 1.
inline void KeepOnlyTheStarterGun(standin::Player& player) {
    md::UserNewWeaponData& guns = standin::GunsOf(player);
    // Taken by value, because the map it lies in is cleared next. The account must own a starter
    // rifle, as the search result is dereferenced unchecked.
    const auto starter = *std::ranges::find_if(
        guns.weapondatamap(), [](const auto& copy) { return copy.value().weaponid() == kDefaultWeaponId; });
    guns.clear_weapondatamap();
    guns.clear_weapondetaildatamap();
    *guns.add_weapondatamap() = starter;
    MapEntry(guns.mutable_weapondetaildatamap(), kDefaultWeaponId).mutable_value()->set_bestquality(1);
    guns.set_currentequipid(starter.key());
    guns.set_level(1);
    guns.set_bestquality(1);
}

}  // namespace wk
