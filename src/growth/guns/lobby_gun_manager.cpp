#include "growth/guns/lobby_gun_manager.h"

#include "proto/map.h"

namespace wk {

const md::WeaponData* LobbyGunManager::GetCurEquipSrvInfo(const md::UserNewWeaponData& data) {
    const auto* entry = data.currentequipid().empty() ? nullptr : MapFind(data.weapondatamap(), data.currentequipid());
    return entry ? &entry->value() : nullptr;
}

int LobbyGunManager::GetCurUseWeaponIdFromSrvData(const md::UserNewWeaponData& data) {
    const md::WeaponData* gun = GetCurEquipSrvInfo(data);
    return gun ? gun->weaponid() : DefaultWeapon;
}

int LobbyGunManager::GetCurUseWeaponQualityFromSrvData(const md::UserNewWeaponData& data) {
    const md::WeaponData* gun = GetCurEquipSrvInfo(data);
    return gun ? gun->quality() : defaultWeaponQuality;
}

}  // namespace wk
