/*
 * Answers questions about guns from the config tables: quality classes, pictures and texts,
 * compose costs, reset refunds, ability conditions and attack figures. Lookups by quality level go
 * through QualityRow, and callers turn a missing row into a neutral result such as 0 or an empty
 * text. The compose functions share one rule entry, found by ComposeRule, so they agree on which
 * row a step belongs to. The only state kept between calls is the table of top quality levels per
 * weapon, built on first use.
 */
#include "growth/guns/weapon_config_hepler.h"

#include <algorithm>
#include <cmath>

#include "config/tables/new_gun_quality.h"
#include "config/tables/new_weapon.h"
#include "config/tables/new_weapon_ability_config.h"
#include "config/tables/new_weapon_collection.h"
#include "config/tables/new_weapon_level_consumption.h"
#include "config/tables/new_weapon_quality_config.h"
#include "config/tables/new_weaponbasic.h"
#include "config/tables/skill_level.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/base/math.h"
#include "growth/guns/lobby_gun_enum.h"
#include "proto/growth/db_newweapon.pb.h"

namespace wk {
namespace {

// Row ids in NewWeaponbasic, of which only Para is read. Rows 1 and 3 have the fallbacks below; a
// missing row 2 simply adds 0.
constexpr int kCoefficientRow = 1;
constexpr int kSpecialAddendRow = 2;
constexpr int kBaseCoefficientRow = 3;
constexpr float kDefaultCoefficient = 0.65f;
constexpr float kDefaultBaseCoefficient = 2;
constexpr const char* kDefaultColour = "#FFFFFF";
constexpr const char* kQualityFramePic = "Assets/GameAssets/UI/Texture/Common/pingzhidi_common_{0}.png";
constexpr const char* kStarBasePic = "Assets/GameAssets/UI/Texture/Common/wuqi_xingjie_di.png";
constexpr const char* kStarPic = "Assets/GameAssets/UI/Texture/Common/wuqi_xingjie0{0}_img.png";
constexpr int kChaosQuality = 7;

const Configs::NewWeaponQualityConfigItem* QualityRow(int qualityLevel) {
    return Configs::NewWeaponQualityConfig().Find(qualityLevel);
}

/// Entry 0 of the compose rule of the step to `targetLevel`, or null.
const Configs::Array<int>* ComposeRule(int targetLevel) {
    // A row holds the cost of leaving its level, so the step to level 6 is read from row 5.
    const auto* row = QualityRow(targetLevel - 1);
    return row && !row->Consumption.empty() ? &row->Consumption[0] : nullptr;
}

// A rule is [same weapon needed, quality level of the consumed guns, their number]. [1, 4, 2] asks
// for two guns of the same weapon at level 4. An element missing from a short rule reads as 0.
int RuleElement(int targetLevel, int index) {
    const auto* rule = ComposeRule(targetLevel);
    return rule ? rule->ValueOr(index, 0) : 0;
}

float BasicPara(int row, float fallback) {
    const auto* found = Configs::NewWeaponbasic().Find(row);
    return found ? found->Para : fallback;
}

}  // namespace

bool IsAttackRateRow(const ConditionRow& row) {
    // The count is tested first because a shorter row has no second element to read. The rate in
    // the third place is not required here.
    return row.Count() >= 2 && row[0] == kAttackRateCondition && row[1] == kAttackRateAttribute;
}

int WeaponConfigHepler::ToWholePercent(float fraction) {
    const float hundredfold = fraction * 100;
    // Rounding first absorbs float error: a hundredfold of 28.999998 becomes 2900, then 29, where
    // plain truncation would give 28. A real fraction is still cut, so 0.125 gives 12.
    return Truncate(std::nearbyint(static_cast<double>(hundredfold) * 100) / 100);
}

int WeaponConfigHepler::GetWeaponQualityTypeByLevel(int qualityLevel) {
    const auto* row = QualityRow(qualityLevel);
    return row ? row->Quality : 0;
}

int WeaponConfigHepler::GetWeaponStairsByQuality(int qualityLevel) {
    const auto* row = QualityRow(qualityLevel);
    return row ? row->Class : 0;
}

int WeaponConfigHepler::GetMaxWeaponryLevelByQualityLevel(int qualityLevel) {
    const auto* row = QualityRow(qualityLevel);
    return row ? row->MaxWeaponLevel : 0;
}

int WeaponConfigHepler::GetGunCollectValByQuality(int qualityLevel) {
    const auto* row = QualityRow(qualityLevel);
    return row ? Truncate(row->CollectScore) : 0;
}

int WeaponConfigHepler::GetGunCollectAttackAddValByQuality(int qualityLevel) {
    const auto* row = QualityRow(qualityLevel);
    return row ? ToWholePercent(row->PassiveAttribute) : 0;
}

std::string WeaponConfigHepler::GetWeaponTitlePicUrlByQualityType(int qualityType) {
    return Format(LobbyGunEnum::titlePicStr, qualityType);
}

std::string WeaponConfigHepler::GetWeaponTitlePicUrlByQuality(int qualityLevel) {
    const auto* row = QualityRow(qualityLevel);
    return row ? GetWeaponTitlePicUrlByQualityType(row->Quality) : "";
}

std::string WeaponConfigHepler::GetGunBgColorByQualityType(int qualityType) {
    return Format(kQualityFramePic, qualityType);
}

std::string WeaponConfigHepler::GetGunBgColorByQuality(int qualityLevel) {
    const auto* row = QualityRow(qualityLevel);
    return row ? GetGunBgColorByQualityType(row->Quality) : "";
}

std::string WeaponConfigHepler::GetQualityHexColorStr(int qualityLevel, bool isRichText) {
    const auto* row = QualityRow(qualityLevel);
    const auto found =
        row ? LobbyGunEnum::GunQualityHexColorDic.find(row->Quality) : LobbyGunEnum::GunQualityHexColorDic.end();
    // A missing row and a quality without a colour both arrive here as end(), so one test covers
    // them.
    const std::string colour = found != LobbyGunEnum::GunQualityHexColorDic.end() ? found->second : kDefaultColour;
    return isRichText ? "<color=" + colour + ">{0}</color>" : colour;
}

std::string WeaponConfigHepler::GetWeaponStarUrlByQuality(int qualityLevel) {
    const auto* row = QualityRow(qualityLevel);
    if (!row) return "";
    // Pictures are numbered one below the quality, except for quality 7, which uses its own
    // number. Quality 1 gives 0 and so the base picture, 3 gives picture 2, and 7 gives picture 7
    // rather than 6.
    const int picture = row->Quality == kChaosQuality ? kChaosQuality : row->Quality - 1;
    return picture == 0 ? kStarBasePic : Format(kStarPic, picture);
}

std::string WeaponConfigHepler::GetGunStairsDesc(int qualityLevel, bool forceShowQualityLv) {
    const auto* row = QualityRow(qualityLevel);
    const int type = row ? row->Quality : 0;
    const auto name = LobbyGunEnum::GunQualityTypeStrDic.find(type);
    std::string text = name != LobbyGunEnum::GunQualityTypeStrDic.end() ? name->second : "";
    const int stair = row ? row->Class : 0;
    if (stair != 0 || forceShowQualityLv) text += Format("+{0}", stair);
    // The plain colour is asked for because the tag is built here. A level without a row still
    // yields a tag in the default colour, so the result is never an empty string.
    return Format("<color={0}>{1}</color>", GetQualityHexColorStr(qualityLevel, false), text);
}

bool WeaponConfigHepler::IsSWeapon(const Configs::NewWeaponItem* row) {
    // Null counts as not special, which lets GetGunSpecialAddParam pass a failed lookup straight
    // in.
    return row && row->Type == static_cast<int>(LobbyGunEnum::GunTypeEnum::Special);
}

int WeaponConfigHepler::ItemIdToWeaponId(int itemId) {
    const auto* row = Configs::NewGunQuality().Find(itemId);
    return row ? row->WeaponID : 0;
}

void WeaponConfigHepler::InitGunMaxQualityLevelDic() {
    // The flag is set in the same step that tests it, so the table is scanned once and later calls
    // return at once. Rows that changed after that would not be noticed.
    if (std::exchange(maxQualityBuilt_, true)) return;
    for (const auto& row : Configs::NewGunQuality()) {
        // A new weapon id starts at 0, and taking the maximum makes the row order irrelevant:
        // levels 3, 5, 4 leave 5.
        int& top = _gunMaxQualityLevelDic[row.WeaponID];
        top = std::max(top, row.QualityLevel);
    }
}

bool WeaponConfigHepler::IsMaxQualityLevel(int weaponId, int qualityLevel) {
    InitGunMaxQualityLevelDic();
    const auto found = _gunMaxQualityLevelDic.find(weaponId);
    return found == _gunMaxQualityLevelDic.end() || qualityLevel >= found->second;
}

int WeaponConfigHepler::GetOneWeaponTotalConditionCnt(int weaponId) {
    const auto* row = Configs::NewWeapon().Find(weaponId);
    // Counts every slot, including those that GetWeaponConditions skips as empty or not yet
    // unlocked.
    return row ? row->WeaponAbilityConfig.Count() : 0;
}

std::vector<int> WeaponConfigHepler::CheckAbilityColumns() {
    std::vector<int> faulty;
    for (const auto& row : Configs::NewWeapon()) {
        const int slots = row.WeaponAbilityConfig.Count();
        // One slot index is used across the three columns, so they must be equally long. The scan
        // goes on after a mismatch to report each faulty weapon.
        if (row.WeaponAbilityConfig2.Count() == slots && row.WeaponAbilityDes.Count() == slots) continue;
        Log::LogError("NewWeapon {0}: WeaponAbilityConfig, WeaponAbilityConfig2 and WeaponAbilityDes differ in length",
                      row.WeaponID);
        faulty.push_back(row.WeaponID);
    }
    return faulty;
}

ConditionRows WeaponConfigHepler::GetWeaponConditions(int weaponId, int qualityLevel) {
    ConditionRows rows;
    const auto* weapon = Configs::NewWeapon().Find(weaponId);
    if (!weapon || qualityLevel <= 0) return rows;
    for (int slot = 0; slot < weapon->WeaponAbilityConfig.Count(); ++slot) {
        const int abilityId = weapon->WeaponAbilityConfig[slot];
        // An id of 0 or less marks an empty slot; skipping it keeps the later slots at their own
        // index.
        if (abilityId <= 0) continue;
        // Tested before the column is indexed below, since this slot may lie past its end. Only
        // this slot is dropped, not the whole weapon.
        if (weapon->WeaponAbilityConfig2.Count() < slot + 1) {
            Log::LogError("武器词条配置数量未对应!{0}", slot);
            continue;
        }
        // The first element is the unlock level: with 6, a gun at level 5 lacks the ability and
        // one at 6 has it. An empty entry reads as 0 and so never locks the slot.
        if (qualityLevel < weapon->WeaponAbilityConfig2[slot].ValueOr(0, 0)) continue;
        const auto& ability = Configs::NewWeaponAbilityConfig().At(abilityId);
        // Rows are appended without merging, so two abilities that raise the same attribute both
        // count when GetWepaonActAddRate sums them.
        rows.insert(rows.end(), ability.WeaponAbility.begin(), ability.WeaponAbility.end());
    }
    return rows;
}

bool WeaponConfigHepler::GetIsNeedConsumeSelf(int targetLevel) { return RuleElement(targetLevel, 0) == 1; }
int WeaponConfigHepler::GetConsumeGunQuality(int targetLevel) { return RuleElement(targetLevel, 1); }
int WeaponConfigHepler::GetConsumeGunNum(int targetLevel) { return RuleElement(targetLevel, 2); }

int WeaponConfigHepler::GetDogFoodConsumeId(int targetLevel) {
    const auto* row = QualityRow(targetLevel - 1);
    // Only the id of the first fodder entry is returned, and 0 stands for a step without one.
    return row && !row->Consumption1.empty() ? row->Consumption1[0].ValueOr(0, 0) : 0;
}

bool WeaponConfigHepler::IsCanUseDogFood(int targetLevel) {
    const auto* row = QualityRow(targetLevel - 1);
    return row && !row->Consumption1.empty();
}

bool WeaponConfigHepler::GetIsMeetConsumeGunCondition(int composeGunId, int targetLevel, int consumeGunId,
                                                      int consumeLevel) {
    const auto* rule = ComposeRule(targetLevel);
    if (!rule) return false;
    // With the rule [1, 4, 2], a gun of another weapon is refused here whatever its level.
    if (composeGunId != consumeGunId && rule->ValueOr(0, 0) == 1) return false;
    // The level has to match exactly: under a rule asking for 4, a gun at 5 is refused too.
    // Whether enough guns were chosen is not checked here.
    return consumeLevel == rule->ValueOr(1, 0);
}

bool WeaponConfigHepler::IsCanAutoCompose(int qualityLevel) {
    const auto* row = QualityRow(qualityLevel);
    return row && !row->Consumption.IsNull() && row->IsCanOneclickSynthesis == 1;
}

OrderedMap<int, const Configs::NewWeaponQualityConfigItem*> WeaponConfigHepler::GetBGQualityGroupDic(int qualityLevel) {
    OrderedMap<int, const Configs::NewWeaponQualityConfigItem*> group;
    const auto* own = QualityRow(qualityLevel);
    if (!own) return group;
    for (const auto& row : Configs::NewWeaponQualityConfig()) {
        // The level's own row is part of the group. The pointers refer to table rows and are valid
        // only as long as the table is.
        if (row.Quality == own->Quality) group.emplace(row.QualityLevel, &row);
    }
    return group;
}

// Say levels 5 to 7 share a quality and rows 5 and 6 cost [900, 2] and [900, 3]. A gun at 7 then
// returns to 5 with [900, 5]. Only fodder from Consumption1 is counted, not guns consumed under
// the compose rule. A level without a row gives an empty group, hence the same level and no
// refund.
std::pair<int, WeaponCosts> WeaponConfigHepler::GetResetCanGetDogFood(int qualityLevel) {
    const auto group = GetBGQualityGroupDic(qualityLevel);
    int resetLevel = qualityLevel;
    WeaponCosts refund;
    for (const auto& [level, row] : group) {
        resetLevel = std::min(resetLevel, level);
        // The row of the current level prices a step not yet taken, so its cost must not be given
        // back.
        if (level >= qualityLevel) continue;
        for (const Configs::Array<int>& entry : row->Consumption1) {
            // An entry without a count gives nothing back rather than being read past its end.
            if (entry.Count() < 2) continue;
            // Entries of the same item are added up, so each id appears once in the refund.
            const auto same = std::ranges::find_if(refund, [&](const auto& kept) { return kept[0] == entry[0]; });
            if (same == refund.end()) {
                refund.push_back(entry);
            } else {
                (*same)[1] += entry[1];
            }
        }
    }
    return {resetLevel, refund};
}

WeaponCosts WeaponConfigHepler::GetWeaponryLevelUpConsume(int fromLevel, int toLevel) {
    WeaponCosts costs;
    if (fromLevel < 0 || toLevel < 0) return costs;
    // Each row prices the step up from its level, so going from 3 to 5 reads rows 3 and 4. Equal
    // or descending levels give no costs. Costs are listed per level, so the same item can appear
    // more than once.
    for (int level = fromLevel; level < toLevel; ++level) {
        const auto* row = Configs::NewWeaponLevelConsumption().Find(level);
        if (row && !row->Consumption.empty()) costs.push_back(row->Consumption);
    }
    return costs;
}

float WeaponConfigHepler::GetGunAttackCalculateCoefficient() { return BasicPara(kCoefficientRow, kDefaultCoefficient); }

float WeaponConfigHepler::GetGunSpecialAddParam(int weaponId) {
    const auto* addend = Configs::NewWeaponbasic().Find(kSpecialAddendRow);
    // The addend goes to special weapons only; others, and unknown ids, get 0.
    return addend && IsSWeapon(Configs::NewWeapon().Find(weaponId)) ? addend->Para : 0;
}

// The weapon id is ignored: all weapons share one coefficient.
float WeaponConfigHepler::GetGunBaseCoefficient(int) { return BasicPara(kBaseCoefficientRow, kDefaultBaseCoefficient); }

float WeaponConfigHepler::GetGunBaseAttackVal(int gunItemId) {
    // The key is a gun item id, not a weapon id: weapon 101 at level 5 is looked up as 10105.
    const auto* row = Configs::NewGunQuality().Find(gunItemId);
    return row ? row->DamageValue : 0;
}

float WeaponConfigHepler::GetWepaonActAddRate(int weaponId, int qualityLevel) {
    float rate = 0;
    for (const ConditionRow& row : GetWeaponConditions(weaponId, qualityLevel)) {
        // A short row names the attribute without its rate, which adds nothing.
        if (IsAttackRateRow(row)) rate += row.ValueOr(2, 0.0F);
    }
    return rate;
}

int WeaponConfigHepler::GetTotalWeaponPassiveAttr(const WeaponDetailMap* detailMap) {
    if (!detailMap || detailMap->empty()) return 0;
    float sum = 0;
    for (const auto& entry : *detailMap) {
        // Fractions are summed raw and converted once at the end. Two weapons at 0.125 give 25,
        // where converting each first would give 12 + 12 = 24.
        if (const auto* row = QualityRow(entry.value().bestquality())) sum += row->PassiveAttribute;
    }
    return ToWholePercent(sum);
}

int WeaponConfigHepler::GetTotalWeaponCollectionVal(const WeaponDetailMap* detailMap) {
    if (!detailMap) return 0;
    int score = 0;
    // Here each score is truncated before it is added, so two weapons at 1.5 give 2, not 3.
    for (const auto& entry : *detailMap) score += GetGunCollectValByQuality(entry.value().bestquality());
    return score;
}

int WeaponConfigHepler::CollectValToSkillLv(int score) {
    if (score < 1) return 0;
    int level = 0;
    for (const auto& row : Configs::NewWeaponCollection()) {
        // The threshold is truncated before comparing, so a row at 100.9 is reached with a score
        // of 100.
        if (Truncate(row.CollectScore) > score) continue;
        // The highest level among the reached rows wins, so the table need not be sorted. A row
        // whose skill is not found is passed over.
        if (const auto* skill = Configs::SkillLevel().Find(row.ShotLevelId)) level = std::max(level, skill->Levels);
    }
    return level;
}

}  // namespace wk
