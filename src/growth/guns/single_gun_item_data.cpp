/*
 * Fills gun records from a table row, a server message or a bare weapon id, and answers display
 * questions about them from the stored row and quality level. The row pointer is borrowed from the
 * config table and stays null for an unknown weapon, so name and icon getters test it first.
 * Questions about quality pass the stored level on to WeaponConfigHepler. Catalogue groups order
 * their records through SortGuns, with keys picked by the group's rank type, which therefore has
 * to be set before the list.
 */
#include "growth/guns/single_gun_item_data.h"

#include <algorithm>
#include <set>

#include "config/tables/new_weapon.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "growth/guns/weapon_config_hepler.h"
#include "proto/growth/db_newweapon.pb.h"

namespace wk {
namespace {

using namespace LobbyGunEnum;

// Any type other than Normal, an unknown number included, starts at the special level.
int InitialQualityLevel(int gunType) {
    return gunType == static_cast<int>(GunTypeEnum::Normal) ? NormalGunInitQualityLevel : SpecialGunInitQualityLevel;
}

std::string NameIn(const std::map<int, std::string>& names, int key) {
    const auto found = names.find(key);
    return found == names.end() ? "" : found->second;
}

}  // namespace

void SortGuns(GunItemList& list, const std::vector<GunSortKey>& keys) {
    // The first key that differs decides. With keys type then level, guns (2, 5) and (2, 7) tie on
    // type, and 7 > 5 puts the second one first. Entries are dereferenced, so the list must hold
    // no null pointers.
    std::ranges::stable_sort(list, [&](const GunItemPtr& a, const GunItemPtr& b) {
        for (const GunSortKey& key : keys) {
            const int left = key(*a);
            const int right = key(*b);
            if (left != right) return left > right;
        }
        // Equal guns must compare false both ways, or the ordering would be invalid for the sort;
        // being stable, it then keeps their incoming order.
        return false;
    });
}

void SingleGunItemData::UpdateInfoWithCfg(const Configs::NewWeaponItem* row) {
    if (!row) return;
    // Only the pointer is kept, so the table row must outlive this record.
    m_Config = row;
    m_GunId = row->WeaponID;
    m_GunType = static_cast<GunTypeEnum>(row->Type);
    m_CurQualityLevel = InitialQualityLevel(row->Type);
}

void SingleGunItemData::UpdateInfoWithSrvMsg(const md::WeaponData* data) {
    if (!data) return;
    m_Config = Configs::NewWeapon().Find(data->weaponid());
    // The server's ids stay even without a row, so that the copy can still be named in requests.
    m_GunUniqueId = data->id();
    m_GunId = data->weaponid();
    m_IsPreviewFlag = data->isviewed();
    m_CurQualityLevel = data->quality();
    // Without a row the type keeps its earlier value, which is None on a fresh record.
    if (m_Config) {
        m_GunType = static_cast<GunTypeEnum>(m_Config->Type);
    } else {
        ReportMissingRow("服务器下发了配置表不存在的武器ID: ");
    }
}

void SingleGunItemData::UpdateInfoWithWeaponId(int weaponId, int qualityLevel) {
    // Set before the lookup result is tested, because ReportMissingRow logs and remembers m_GunId.
    m_GunId = weaponId;
    m_CurQualityLevel = qualityLevel;
    m_Config = Configs::NewWeapon().Find(weaponId);
    if (m_Config) {
        m_GunType = static_cast<GunTypeEnum>(m_Config->Type);
    } else {
        ReportMissingRow("初始化武器错误，武器ID: ");
    }
}

void SingleGunItemData::ReportMissingRow(const char* message) const {
    // Once for each weapon id: every merge of the server's list would otherwise repeat it.
    static std::set<int> reported;
    // Both callers share the set, so an id is logged with the message of whichever met it first.
    if (reported.insert(m_GunId).second) Log::LogError("{0}{1}", message, m_GunId);
}

void SingleGunItemData::UpdateIllustrationBestQualityLevel(const md::WeaponDetailData* detail) {
    // Without a detail the record keeps the level it had, such as the initial one from
    // UpdateInfoWithCfg.
    if (detail) m_CurQualityLevel = detail->bestquality();
}

void SingleGunItemData::UpdateInfoWithDogFood(int itemId) { DogFoodData = PropHelper::getPropDataByID(itemId, 0, 0); }

// The value before the increment is used, so the first entry is numbered "0" and the next "1".
void SingleGunItemData::InitInstanceID() { m_GunUniqueId = std::to_string(DogFoodInstanceId++); }

int SingleGunItemData::QualityType() const {
    return WeaponConfigHepler::GetWeaponQualityTypeByLevel(m_CurQualityLevel);
}

std::string SingleGunItemData::GetGunName() const { return m_Config ? m_Config->Name : ""; }

std::string SingleGunItemData::GetGunIconUrl(bool isMini) const {
    if (!m_Config) return "";
    return isMini ? m_Config->WeaponMiniIcon : m_Config->WeaponIcon;
}

std::string SingleGunItemData::GetBgColorUrl() const {
    return WeaponConfigHepler::GetGunBgColorByQuality(m_CurQualityLevel);
}

std::string SingleGunItemData::GetTitleQualityBgUrl() const {
    return WeaponConfigHepler::GetWeaponTitlePicUrlByQuality(m_CurQualityLevel);
}

int SingleGunItemData::GetGunStairs() const { return WeaponConfigHepler::GetWeaponStairsByQuality(m_CurQualityLevel); }

std::string SingleGunItemData::GetGunStairsDesc() const {
    return WeaponConfigHepler::GetGunStairsDesc(m_CurQualityLevel, false);
}

bool SingleGunItemData::IsMaxQualityLevel() const {
    return WeaponConfigHepler::IsMaxQualityLevel(m_GunId, m_CurQualityLevel);
}

int SingleGunItemData::GetNeedConsumeCnt() const { return WeaponConfigHepler::GetConsumeGunNum(m_CurQualityLevel); }

bool SingleGunItemData::IsCanReset() const {
    // A reset leads to the lowest level of the same quality. If levels 5 to 7 share one, a gun at
    // 7 would return to 5 and can be reset, while one at 5 cannot.
    return WeaponConfigHepler::GetResetCanGetDogFood(m_CurQualityLevel).first != m_CurQualityLevel;
}

void GunIllustrationItemData::SetGunList(GunItemList list) {
    gunList = std::move(list);
    SortList();
}

// Flags sort as 1 and 0, so active guns come before inactive ones within the leading key. The
// weapon id comes last to settle the remaining ties. A group of another rank type keeps its order.
void GunIllustrationItemData::SortList() {
    const auto active = [](const SingleGunItemData& gun) { return gun.IsActiveFlag(); };
    const auto level = [](const SingleGunItemData& gun) { return gun.CurQualityLevel(); };
    const auto type = [](const SingleGunItemData& gun) { return static_cast<int>(gun.GunType()); };
    const auto id = [](const SingleGunItemData& gun) { return gun.GunId(); };
    if (rankType == GunRankType::GunType) SortGuns(gunList, {type, active, level, id});
    if (rankType == GunRankType::GunQuality) SortGuns(gunList, {level, active, type, id});
}

std::string GunIllustrationItemData::GetRankTitleStr() const {
    if (rankType == GunRankType::GunType) return NameIn(GunTypeStrDic, static_cast<int>(gunType));
    if (rankType == GunRankType::GunQuality) return NameIn(GunQualityTypeStrDic, static_cast<int>(gunQualityType));
    return "";
}

std::string GunIllustrationItemData::GetGunNameBgUrl() const {
    if (rankType == GunRankType::GunQuality) return Format(titlePicStr, static_cast<int>(gunQualityType));
    if (rankType != GunRankType::GunType) return "";
    // A type group takes the picture of its type's starting quality, whatever guns are in the
    // list.
    const int initial = gunType == GunTypeEnum::Normal ? NormalGunInitQualityLevel : SpecialGunInitQualityLevel;
    return Format(titlePicStr, WeaponConfigHepler::GetWeaponQualityTypeByLevel(initial));
}

std::string GunPromoteEffectData::GetPromoteEffectName() const {
    return NameIn(GunPromoteEffectStrDic, static_cast<int>(effectEnum));
}

std::string GunPromoteEffectData::ValueText(float value) const {
    std::string text = ToText(value);
    // The value is not scaled here, so it must already be in percent.
    if (effectEnum == GunPromoteEffectEnum::WeaponCollectAttVal) text += "%";
    return text;
}

}  // namespace wk
