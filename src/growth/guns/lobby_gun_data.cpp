/*
 * Turns the server's weapon record into the lookups behind the gun screens and the red dots. Init
 * fills the catalogue from the config, and it must run before the first full merge, because a
 * merge marks catalogue entries but does not create them. Each merge then brings the owned copies
 * in line with the record and recounts them by weapon and quality. The lists, previews and compose
 * checks read that state without changing it. The attack previews and the compose count also call
 * the gun manager, which holds the raw record.
 */
#include "growth/guns/lobby_gun_data.h"

#include <algorithm>

#include "config/tables/new_weapon.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/guns/weapon_config_hepler.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/growth/ctl_newweapon.pb.h"

namespace wk {
namespace {

using namespace LobbyGunEnum;

// An int, so that the type can serve as a sort key beside the level and the weapon id.
int TypeOf(const SingleGunItemData& gun) { return static_cast<int>(gun.GunType()); }

}  // namespace

void LobbyGunData::Init() {
    // The flag belongs to this object, so when the manager assigns a fresh LobbyGunData at a
    // return to login, the next Init builds the catalogue again.
    if (std::exchange(m_IsInit, true)) return;
    for (const auto& row : Configs::NewWeapon()) {
        // A closed weapon gets no entry, so looking it up gives null and a merge skips its detail
        // record.
        if (row.IsOpen == 0) continue;
        auto entry = std::make_shared<SingleGunItemData>();
        entry->UpdateInfoWithCfg(&row);
        m_IllustrationGunMap.emplace(row.WeaponID, std::move(entry));
    }
}

void LobbyGunData::UpdateAllInfoWithSrvMsg(const md::GetUserNewWeaponDataRsp* reply) {
    if (reply && reply->has_data()) UpdateAllInfoWithWeaponData(&reply->data());
}

// Merges by mark and sweep: the flag of each known copy is lowered, raised again for the copies in
// the data, and whatever stays lowered is erased. Records that survive are updated in place, so a
// screen holding a GunItemPtr sees the new values. Null data changes nothing.
void LobbyGunData::UpdateAllInfoWithWeaponData(const md::UserNewWeaponData* data) {
    if (!data) return;
    m_WeaponryLevel = data->level();
    m_BestQuality = data->bestquality();
    m_CurrentGunId = data->currentequipid();

    for (auto& [uid, gun] : m_HadGunMap) gun->ResetIsHadFlag(false);
    // Keyed by the copy's own id, so that a record is always found under the id it reports.
    for (const auto& entry : data->weapondatamap()) {
        GunItemPtr& gun = m_HadGunMap[entry.value().id()];
        if (!gun) gun = std::make_shared<SingleGunItemData>();
        gun->UpdateInfoWithSrvMsg(&entry.value());
        gun->ResetIsHadFlag(true);
    }
    for (auto it = m_HadGunMap.begin(); it != m_HadGunMap.end();) {
        it = it->second->IsHadFlag() ? std::next(it) : m_HadGunMap.erase(it);
    }
    // Has to follow the sweep, or copies that are gone would still be counted as compose material.
    RebuildQualityRecord();

    // Entries are only switched on here. One that is absent from the data keeps the flag it had.
    for (const auto& entry : data->weapondetaildatamap()) {
        const auto found = m_IllustrationGunMap.find(entry.key());
        if (found == m_IllustrationGunMap.end()) continue;
        found->second->ResetIsActiveFlag(true);
        found->second->UpdateIllustrationBestQualityLevel(&entry.value());
    }
}

// Counts from zero on each call. Two copies of weapon 7 at quality 3 and one at quality 4 give {7:
// {3: 2, 4: 1}}.
void LobbyGunData::RebuildQualityRecord() {
    m_HadGunQualityRecordMap.clear();
    for (const auto& [uid, gun] : m_HadGunMap) ++m_HadGunQualityRecordMap[gun->GunId()][gun->CurQualityLevel()];
}

void LobbyGunData::UpdateSingleGunInfo(const md::WeaponData* data) {
    if (!data) return;
    // An unknown id is ignored, not added. If the quality may have changed, the caller must
    // rebuild the counts afterwards, as the manager does after a reset.
    const auto found = m_HadGunMap.find(data->id());
    if (found != m_HadGunMap.end()) found->second->UpdateInfoWithSrvMsg(data);
}

GunItemPtr LobbyGunData::GetIllustartionGunItemData(int weaponId) const {
    const auto found = m_IllustrationGunMap.find(weaponId);
    return found == m_IllustrationGunMap.end() ? nullptr : found->second;
}

// Null when no gun is equipped or the id matches no owned copy, so callers must check.
GunItemPtr LobbyGunData::GetCurEquipGunData() const {
    const auto found = m_HadGunMap.find(m_CurrentGunId);
    return found == m_HadGunMap.end() ? nullptr : found->second;
}

GunItemList LobbyGunData::GetAllHadGunList(GunRankType rankType) const {
    GunItemList list;
    for (const auto& [uid, gun] : m_HadGunMap) list.push_back(gun);
    // Leads the sort keys of both orders, ahead of type and level. With GunRankType::None no sort
    // runs and the map's own order stays.
    const auto equipped = [this](const SingleGunItemData& gun) { return gun.GunUniqueId() == m_CurrentGunId; };
    const auto level = [](const SingleGunItemData& gun) { return gun.CurQualityLevel(); };
    const auto id = [](const SingleGunItemData& gun) { return gun.GunId(); };
    if (rankType == GunRankType::GunType) SortGuns(list, {equipped, TypeOf, level, id});
    if (rankType == GunRankType::GunQuality) SortGuns(list, {equipped, level, TypeOf, id});
    return list;
}

GunItemList LobbyGunData::GetNowHadBestQualityGunList() const {
    GunItemList best;
    // Relies on the quality order, which puts the equipped copy first and then higher levels, so
    // the first copy met of each weapon is the one to keep. With copies at quality 6 and 4 and the
    // latter equipped, the 4 is kept.
    for (const GunItemPtr& gun : GetAllHadGunList(GunRankType::GunQuality)) {
        const bool seen =
            std::ranges::any_of(best, [&](const GunItemPtr& kept) { return kept->GunId() == gun->GunId(); });
        if (!seen) best.push_back(gun);
    }
    return best;
}

std::vector<GunIllustrationItemData> LobbyGunData::GetAllIllustrationGunList(GunRankType rankType) const {
    std::vector<GunIllustrationItemData> groups;
    const auto add = [&](GunIllustrationItemData group, GunItemList list) {
        // Keeps headings without guns off the screen, including the None group that both loops
        // reach at 0.
        if (list.empty()) return;
        group.SetGunList(std::move(list));
        groups.push_back(std::move(group));
    };
    // Descending: S-grade before normal, chaos before normal.
    if (rankType == GunRankType::GunType) {
        for (int type = static_cast<int>(GunTypeEnum::Special); type >= 0; --type) {
            GunIllustrationItemData group{.rankType = rankType, .gunType = static_cast<GunTypeEnum>(type)};
            add(group, GetGunItemDataListByParams(rankType, group.gunType, {}, true));
        }
    } else if (rankType == GunRankType::GunQuality) {
        for (int type = static_cast<int>(GunQualityTypeEnum::Chaos); type >= 0; --type) {
            GunIllustrationItemData group{.rankType = rankType,
                                          .gunQualityType = static_cast<GunQualityTypeEnum>(type)};
            add(group, GetGunItemDataListByParams(rankType, {}, group.gunQualityType, true));
        }
    }
    return groups;
}

GunItemList LobbyGunData::GetGunItemDataListByParams(GunRankType rankType, GunTypeEnum gunType,
                                                     GunQualityTypeEnum qualityType, bool) const {
    GunItemList list;
    for (const auto& [weaponId, entry] : m_IllustrationGunMap) {
        // The rank type decides which of the two filters applies, so callers pass {} for the other
        // one. GunRankType::None matches no entry and gives an empty list.
        const bool byType = rankType == GunRankType::GunType && entry->GunType() == gunType;
        const bool byQuality =
            rankType == GunRankType::GunQuality && entry->QualityType() == static_cast<int>(qualityType);
        if (byType || byQuality) list.push_back(entry);
    }
    return list;
}

std::vector<GunPromoteEffectData> LobbyGunData::GetNextPromoteEffectList(int weaponId, int cur,
                                                                         const md::UserNewWeaponData* srvData) const {
    const int next = cur + 1;
    const int weaponryLevel = srvData ? srvData->level() : m_WeaponryLevel;
    const auto line = [](GunPromoteEffectEnum effect, std::pair<int, int> values) {
        return GunPromoteEffectData{.effectEnum = effect,
                                    .beforeValue = static_cast<float>(values.first),
                                    .afterValue = static_cast<float>(values.second)};
    };
    auto cap = GetWeaponaryPromoteDetail(cur, next);
    // The weaponry level is capped by the best quality owned, so it can already exceed the cap of
    // this gun's quality. With caps 20 and 30 and a level of 25, the line reads 25 to 30.
    cap.first = std::max(cap.first, weaponryLevel);
    return {
        line(GunPromoteEffectEnum::WeaponaryMaxLevel, cap),
        line(GunPromoteEffectEnum::WeaponAttackVal, GetWeaponAttackValPromoteDetail(weaponId, cur, next, srvData)),
        line(GunPromoteEffectEnum::WeaponCollectAttVal,
             GetWeaponCollectAttValPromoteDetail(weaponId, cur, next, srvData)),
        line(GunPromoteEffectEnum::WeaponCollectVal, GetWeaponCollectValPromoteDetail(weaponId, cur, next, srvData))};
}

std::pair<int, int> LobbyGunData::GetWeaponaryPromoteDetail(int before, int after) const {
    return {WeaponConfigHepler::GetMaxWeaponryLevelByQualityLevel(before),
            WeaponConfigHepler::GetMaxWeaponryLevelByQualityLevel(after)};
}

std::pair<int, int> LobbyGunData::GetWeaponAttackValPromoteDetail(int weaponId, int before, int after,
                                                                  const md::UserNewWeaponData* srvData) const {
    // GetOneWeaponAttackVal takes a level below 1 as a request for the record's own level, and
    // null data as the player's stored record, so -1 with null previews the player's own gun. Both
    // calls differ in quality alone, which makes the gap between them the gain of the step.
    const int weaponryLevel = srvData ? srvData->level() : -1;
    return {LobbyGunManager::GetOneWeaponAttackVal(weaponId, before, weaponryLevel, srvData),
            LobbyGunManager::GetOneWeaponAttackVal(weaponId, after, weaponryLevel, srvData)};
}

std::pair<int, int> LobbyGunData::GetWeaponCollectAttValPromoteDetail(int, int before, int after,
                                                                      const md::UserNewWeaponData*) const {
    return {WeaponConfigHepler::GetGunCollectAttackAddValByQuality(before),
            WeaponConfigHepler::GetGunCollectAttackAddValByQuality(after)};
}

std::pair<int, int> LobbyGunData::GetWeaponCollectValPromoteDetail(int, int before, int after,
                                                                   const md::UserNewWeaponData*) const {
    return {WeaponConfigHepler::GetGunCollectValByQuality(before),
            WeaponConfigHepler::GetGunCollectValByQuality(after)};
}

int LobbyGunData::CountOf(int weaponId, int qualityLevel) const {
    // Uses find, since operator[] would insert empty rows, and a row's presence tells
    // GetMeetQualityGunCnt that the weapon is owned.
    const auto weapon = m_HadGunQualityRecordMap.find(weaponId);
    if (weapon == m_HadGunQualityRecordMap.end()) return 0;
    const auto count = weapon->second.find(qualityLevel);
    return count == weapon->second.end() ? 0 : count->second;
}

int LobbyGunData::GetMeetQualityGunCnt(int weaponId, int targetLv, bool isComposeEquipGun) const {
    // The equipped gun comes from the manager's stored record, not from m_CurrentGunId, so that
    // record must be current before the counts are used. StoreData writes it before merging for
    // this to hold.
    const md::UserNewWeaponData* own = LobbyGunManager::Instance().SrvData();
    const int equippedId = own ? LobbyGunManager::GetCurUseWeaponIdFromSrvData(*own) : LobbyGunManager::DefaultWeapon;
    const int equippedLevel =
        own ? LobbyGunManager::GetCurUseWeaponQualityFromSrvData(*own) : LobbyGunManager::defaultWeaponQuality;
    const int quality = WeaponConfigHepler::GetConsumeGunQuality(targetLv);
    // The copy being composed sits at targetLv - 1. When the step consumes that same quality, the
    // copy is among those counted and must be taken out, as it cannot feed itself.
    const bool itselfCounts = quality == targetLv - 1;

    if (WeaponConfigHepler::GetIsNeedConsumeSelf(targetLv)) {
        // Leaves before the subtractions, which would push the count of a weapon that is not owned
        // below zero.
        if (!m_HadGunQualityRecordMap.contains(weaponId)) return 0;
        int count = CountOf(weaponId, quality) - (itselfCounts ? 1 : 0);
        // The equipped gun may not be consumed. When it is the one being composed it was already
        // taken out above, hence the flag. Three copies at the needed quality, one of them
        // equipped, leave 1 for composing an unequipped copy of that quality and 2 for composing
        // the equipped one.
        if (weaponId == equippedId && equippedLevel == quality && !isComposeEquipGun) --count;
        return count;
    }
    int count = 0;
    // Copies of any weapon will do in this case, so the equipped gun is excluded below by its
    // quality alone, whatever its weapon id.
    for (const auto& [id, counts] : m_HadGunQualityRecordMap) count += CountOf(id, quality);
    if (itselfCounts) --count;
    if (equippedLevel == quality && !isComposeEquipGun) --count;
    return count;
}

bool LobbyGunData::CheckWeaponCanCompose(int weaponId, int targetLv, bool isComposeEquipGun) const {
    // Stops at the top level before any cost is looked up for a step beyond it.
    if (WeaponConfigHepler::IsMaxQualityLevel(weaponId, targetLv - 1)) return false;
    const int fodder =
        LobbyPlayerDataManager::Instance().GetItemOwnNums(WeaponConfigHepler::GetDogFoodConsumeId(targetLv));
    // Each fodder item stands for one copy: a step that needs 3 passes with 1 copy and 2 items.
    return GetMeetQualityGunCnt(weaponId, targetLv, isComposeEquipGun) + fodder >=
           WeaponConfigHepler::GetConsumeGunNum(targetLv);
}

bool LobbyGunData::IsHadCanComposeGun() const {
    return std::ranges::any_of(m_HadGunMap, [this](const auto& entry) {
        const SingleGunItemData& gun = *entry.second;
        // Takes the level from the record but the material from the counts, so the two must agree
        // when the red dot is refreshed.
        return CheckWeaponCanCompose(gun.GunId(), gun.CurQualityLevel() + 1, gun.GunUniqueId() == m_CurrentGunId);
    });
}

// Checks one step, from the current level to the next. Both caps come first, the one set by the
// best quality owned and the highest in the config, so the cost is read just for a level that can
// be reached. An empty tip means the player can pay.
bool LobbyGunData::CheckGunLibraryCanUpgrade() const {
    if (m_WeaponryLevel >= WeaponConfigHepler::GetMaxWeaponryLevelByQualityLevel(m_BestQuality)) return false;
    if (m_WeaponryLevel >= LobbyGunManager::Instance().WeaponryMaxLv()) return false;
    Costs costs;
    for (const auto& cost : WeaponConfigHepler::GetWeaponryLevelUpConsume(m_WeaponryLevel, m_WeaponryLevel + 1)) {
        costs.push_back(cost);
    }
    return LobbyPlayerDataManager::Instance().CheckEnoughTip(costs).empty();
}

}  // namespace wk
