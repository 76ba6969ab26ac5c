#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ordered_map.h"
#include "growth/guns/single_gun_item_data.h"

namespace md {
class GetUserNewWeaponDataRsp;
class UserNewWeaponData;
class WeaponData;
}  // namespace md

namespace wk {

/// The player's guns as the screens see them: owned copies, the catalogue of open weapons and the copy counts.
class LobbyGunData {
public:
    using GunRankType = LobbyGunEnum::GunRankType;

    /// Builds the catalogue, once.
    void Init();
    void UpdateAllInfoWithSrvMsg(const md::GetUserNewWeaponDataRsp* reply);
    void UpdateAllInfoWithWeaponData(const md::UserNewWeaponData* data);
    /// Refreshes one owned copy; the counts wait for the next full merge.
    void UpdateSingleGunInfo(const md::WeaponData* data);
    void UpdateWeaponryLevel(int level) { m_WeaponryLevel = level; }
    void UpdateCurEquipGunUID(std::string uid) { m_CurrentGunId = std::move(uid); }
    /// Rebuilds the counts of copies per weapon and quality from the owned records.
    void RebuildQualityRecord();

    int WeaponryLevel() const { return m_WeaponryLevel; }
    int BestQuality() const { return m_BestQuality; }
    const std::string& CurrentGunId() const { return m_CurrentGunId; }
    bool IsInit() const { return m_IsInit; }

    GunItemPtr GetIllustartionGunItemData(int weaponId) const;
    GunItemPtr GetCurEquipGunData() const;
    GunItemList GetAllHadGunList(GunRankType rankType) const;
    /// Per weapon, the equipped copy or else the copy of the highest quality.
    GunItemList GetNowHadBestQualityGunList() const;
    std::vector<GunIllustrationItemData> GetAllIllustrationGunList(GunRankType rankType) const;
    GunItemList GetGunItemDataListByParams(GunRankType rankType, LobbyGunEnum::GunTypeEnum gunType,
                                           LobbyGunEnum::GunQualityTypeEnum qualityType, bool isFromIllustration) const;

    /// Null `srvData` means the player's own.
    std::vector<GunPromoteEffectData> GetNextPromoteEffectList(int weaponId, int curQualityLevel,
                                                               const md::UserNewWeaponData* srvData) const;
    std::pair<int, int> GetWeaponaryPromoteDetail(int before, int after) const;
    std::pair<int, int> GetWeaponAttackValPromoteDetail(int weaponId, int before, int after,
                                                        const md::UserNewWeaponData* srvData) const;
    std::pair<int, int> GetWeaponCollectAttValPromoteDetail(int weaponId, int before, int after,
                                                            const md::UserNewWeaponData* srvData) const;
    std::pair<int, int> GetWeaponCollectValPromoteDetail(int weaponId, int before, int after,
                                                         const md::UserNewWeaponData* srvData) const;

    /// `targetLv` is the copy's level + 1.
    bool CheckWeaponCanCompose(int weaponId, int targetLv, bool isComposeEquipGun) const;
    /// The owned copies that the step may consume; with no equipped copy the default gun stands in for it.
    int GetMeetQualityGunCnt(int weaponId, int targetLv, bool isComposeEquipGun) const;
    bool IsHadCanComposeGun() const;
    bool CheckGunLibraryCanUpgrade() const;

    int CountOf(int weaponId, int qualityLevel) const;

private:
    int m_WeaponryLevel = 0;
    int m_BestQuality = 0;
    OrderedMap<int, GunItemPtr> m_IllustrationGunMap;
    OrderedMap<std::string, GunItemPtr> m_HadGunMap;
    std::map<int, std::map<int, int>> m_HadGunQualityRecordMap;
    std::string m_CurrentGunId;
    bool m_IsInit = false;
};

}  // namespace wk
