#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/data/condition.h"
#include "config/array.h"
#include "config/enums/default_ids.h"
#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"
#include "engine/base/ordered_map.h"
#include "proto/map.h"

namespace md {
class Int32WeaponDetailDataEntry;
}  // namespace md

namespace wk::Configs {
struct NewWeaponItem;
struct NewWeaponQualityConfigItem;
}  // namespace wk::Configs

namespace wk {

/// A gun's best quality per weapon id, as the server keeps it.
using WeaponDetailMap = ProtoMap<md::Int32WeaponDetailDataEntry>;
/// Items as [id, count].
using WeaponCosts = std::vector<Configs::Array<int>>;

/// Rules over the gun tables. Compose rules take the target quality level and read the row of the level below it.
class WeaponConfigHepler {
public:
    // Quality levels.
    /// The colour class of a quality level; 0 for a level without a row.
    static int GetWeaponQualityTypeByLevel(int qualityLevel);
    static int GetWeaponBGQuality(int qualityLevel) { return PropHelper::GetWeaponBGQuality(qualityLevel); }
    static int GetWeaponStairsByQuality(int qualityLevel);
    static int GetMaxWeaponryLevelByQualityLevel(int qualityLevel);
    static int GetGunCollectValByQuality(int qualityLevel);
    /// A whole percent.
    static int GetGunCollectAttackAddValByQuality(int qualityLevel);

    // Pictures, colours and texts.
    static std::string GetWeaponTitlePicUrlByQualityType(int qualityType);
    static std::string GetWeaponTitlePicUrlByQuality(int qualityLevel);
    static std::string GetGunBgColorByQualityType(int qualityType);
    static std::string GetGunBgColorByQuality(int qualityLevel);
    /// A colour, or with `isRichText` a colour tag around "{0}".
    static std::string GetQualityHexColorStr(int qualityLevel, bool isRichText);
    static std::string GetWeaponStarUrlByQuality(int qualityLevel);
    /// The quality's name in its colour, with "+stair" unless the stair is 0 and not forced.
    static std::string GetGunStairsDesc(int qualityLevel, bool forceShowQualityLv = false);

    // Weapons.
    static bool IsSWeapon(int weaponId) { return wk::IsSWeapon(weaponId); }
    static bool IsSWeapon(const Configs::NewWeaponItem* row);
    static int ItemIdToWeaponId(int itemId);
    static void InitGunMaxQualityLevelDic();
    /// A weapon without quality rows counts as topped out.
    static bool IsMaxQualityLevel(int weaponId, int qualityLevel);
    static int GetOneWeaponTotalConditionCnt(int weaponId);
    /// The weapons whose three ability columns differ in length, each logged by its row, so that the table is mended.
    static std::vector<int> CheckAbilityColumns();
    /// The battle condition rows that the weapon's abilities give at that quality level, in slot order.
    static ConditionRows GetWeaponConditions(int weaponId, int qualityLevel);

    // Compose steps, by target level.
    static bool GetIsNeedConsumeSelf(int targetLevel);
    static int GetConsumeGunQuality(int targetLevel);
    static int GetConsumeGunNum(int targetLevel);
    static int GetDogFoodConsumeId(int targetLevel);
    static bool IsCanUseDogFood(int targetLevel);
    static bool GetIsMeetConsumeGunCondition(int composeGunId, int targetLevel, int consumeGunId, int consumeLevel);
    /// Reads the row of the level itself.
    static bool IsCanAutoCompose(int qualityLevel);

    // Resets and levels.
    static OrderedMap<int, const Configs::NewWeaponQualityConfigItem*> GetBGQualityGroupDic(int qualityLevel);
    /// The level a reset returns to, and the fodder it gives back.
    static std::pair<int, WeaponCosts> GetResetCanGetDogFood(int qualityLevel);
    static WeaponCosts GetWeaponryLevelUpConsume(int fromLevel, int toLevel);

    // Attack and the collection.
    static float GetGunAttackCalculateCoefficient();
    static float GetGunSpecialAddParam(int weaponId);
    static float GetGunBaseCoefficient(int weaponId);
    static float GetGunBaseAttackVal(int gunItemId);
    static float GetWepaonActAddRate(int weaponId, int qualityLevel);
    /// A whole percent.
    static int GetTotalWeaponPassiveAttr(const WeaponDetailMap* detailMap);
    static int GetTotalWeaponCollectionVal(const WeaponDetailMap* detailMap);
    static int CollectValToSkillLv(int score);

    /// A hundredfold fraction rounded to two decimals, ties to even, then truncated.
    static int ToWholePercent(float fraction);

private:
    static inline std::map<int, int> _gunMaxQualityLevelDic;
    static inline bool maxQualityBuilt_ = false;
};

/// Gun item ids: weapon id x 100 + quality level.
inline constexpr int kGunItemIdFactor = 100;
inline int ToGunItemId(int weaponId, int qualityLevel) { return weaponId * kGunItemIdFactor + qualityLevel; }

bool IsAttackRateRow(const ConditionRow& row);

}  // namespace wk
