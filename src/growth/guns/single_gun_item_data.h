#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/item/prop_data.h"
#include "growth/guns/lobby_gun_enum.h"

namespace md {
class UserNewWeaponData;
class WeaponData;
class WeaponDetailData;
}  // namespace md

namespace wk::Configs {
struct NewWeaponItem;
}

namespace wk {

/// One gun record: an owned copy, a catalogue entry (one per weapon), or a fodder item shown as a compose cell.
class SingleGunItemData {
public:
    using GunTypeEnum = LobbyGunEnum::GunTypeEnum;

    void UpdateInfoWithCfg(const Configs::NewWeaponItem* row);
    void UpdateInfoWithSrvMsg(const md::WeaponData* data);
    /// For a gun known only by its gun item id.
    void UpdateInfoWithWeaponId(int weaponId, int qualityLevel);
    void UpdateIllustrationBestQualityLevel(const md::WeaponDetailData* detail);
    void UpdateInfoWithDogFood(int itemId);
    /// Numbers a fodder entry from the class-wide counter.
    void InitInstanceID();
    bool IsDogFood() const { return DogFoodData.has_value(); }
    void ResetIsHadFlag(bool flag) { m_IsHadFlag = flag; }
    void ResetIsActiveFlag(bool flag) { m_IsActiveFlag = flag; }

    const std::string& GunUniqueId() const { return m_GunUniqueId; }
    int GunId() const { return m_GunId; }
    int CurQualityLevel() const { return m_CurQualityLevel; }
    GunTypeEnum GunType() const { return m_GunType; }
    const Configs::NewWeaponItem* GunConfig() const { return m_Config; }
    bool IsHadFlag() const { return m_IsHadFlag; }
    bool IsActiveFlag() const { return m_IsActiveFlag; }
    bool IsPreviewFlag() const { return m_IsPreviewFlag; }
    int QualityType() const;

    // Display getters: a weapon without a row gives empty texts, which leave a picture as it was.
    std::string GetGunName() const;
    std::string GetGunIconUrl(bool isMini) const;
    std::string GetBgColorUrl() const;
    std::string GetTitleQualityBgUrl() const;
    int GetGunStairs() const;
    std::string GetGunStairsDesc() const;
    bool IsMaxQualityLevel() const;
    int GetNeedConsumeCnt() const;
    bool IsSWeapon() const { return m_GunType == GunTypeEnum::Special; }
    bool IsCanReset() const;

    static inline int DogFoodInstanceId = 0;
    std::optional<PropData> DogFoodData;

private:
    /// Logs an unknown weapon id once, so a redraw loop does not flood the log.
    void ReportMissingRow(const char* message) const;

    std::string m_GunUniqueId;
    int m_GunId = 0;
    int m_CurQualityLevel = 0;
    GunTypeEnum m_GunType = GunTypeEnum::None;
    const Configs::NewWeaponItem* m_Config = nullptr;
    bool m_IsHadFlag = true;
    bool m_IsActiveFlag = false;
    bool m_IsPreviewFlag = false;
};

using GunItemPtr = std::shared_ptr<SingleGunItemData>;
using GunItemList = std::vector<GunItemPtr>;

/// A sort key of gun lists; higher values come first.
using GunSortKey = std::function<int(const SingleGunItemData&)>;
/// A stable sort on the keys in turn, each descending.
void SortGuns(GunItemList& list, const std::vector<GunSortKey>& keys);

/// The gun detail window's argument.
struct NewGunDetailShowInfoParam {
    /// The equip and reset buttons.
    bool IsShowEquipInfo = true;
    /// The send-to-chat button.
    bool IsShowSendInfo = false;
    bool IsShowMySelf = true;
    /// Another player's gun data, to compute the attributes with; none means the viewer's own.
    std::shared_ptr<const md::UserNewWeaponData> rspData;
    GunItemPtr gunItemData;
};

/// One group of catalogue entries as the catalogue shows it.
struct GunIllustrationItemData {
    LobbyGunEnum::GunRankType rankType = LobbyGunEnum::GunRankType::None;
    LobbyGunEnum::GunTypeEnum gunType = LobbyGunEnum::GunTypeEnum::None;
    LobbyGunEnum::GunQualityTypeEnum gunQualityType = LobbyGunEnum::GunQualityTypeEnum::None;
    GunItemList gunList;

    void SetGunList(GunItemList list);
    const GunItemList& GetGunList() const { return gunList; }
    void SortList();
    std::string GetRankTitleStr() const;
    std::string GetGunNameBgUrl() const;
};

/// One line of the preview of a gun's next quality step.
struct GunPromoteEffectData {
    LobbyGunEnum::GunPromoteEffectEnum effectEnum = LobbyGunEnum::GunPromoteEffectEnum::None;
    float beforeValue = 0;
    float afterValue = 0;
    bool isShowAfterValue = true;

    bool IsPromote() const { return beforeValue < afterValue; }
    std::string GetPromoteEffectName() const;
    std::string GetBeforeAttrValStr() const { return ValueText(beforeValue); }
    std::string GetAfterAttrValStr() const { return ValueText(afterValue); }

private:
    std::string ValueText(float value) const;
};

}  // namespace wk
