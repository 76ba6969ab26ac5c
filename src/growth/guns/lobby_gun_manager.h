#pragma once

#include "core/singleton.h"
#include "proto/growth/db_newweapon.pb.h"

namespace wk {

/// The player's guns. The static queries work on any player's record; an empty one means the default gun.
class LobbyGunManager : public Singleton<LobbyGunManager> {
public:
    static constexpr int DefaultWeapon = 404001;
    static constexpr int defaultWeaponQuality = 1;

    /// The equipped copy, or null.
    static const md::WeaponData* GetCurEquipSrvInfo(const md::UserNewWeaponData& data);
    static int GetCurUseWeaponIdFromSrvData(const md::UserNewWeaponData& data);
    static int GetCurUseWeaponQualityFromSrvData(const md::UserNewWeaponData& data);

    int GetCurUseWeaponId() const { return GetCurUseWeaponIdFromSrvData(srvRspData); }
    int GetCurUseWeaponQuality() const { return GetCurUseWeaponQualityFromSrvData(srvRspData); }

    md::UserNewWeaponData srvRspData;
};

}  // namespace wk
