/*
 * Turns a map of collectible records into bonuses: scaled parameters, description texts, attack,
 * single attribute sums and battle ability rows. The sums and rows share one path. EachItemBonus
 * walks the records and scales their base and extra bonuses, EachSuitBonus adds the bonuses of
 * complete suits, and a visitor adds up or collects what it is handed. Everything is static and
 * computed afresh from the map passed in, with nothing cached between calls.
 */
#include "growth/collections/collect_condition_helper.h"

#include <cmath>

#include "config/tables/collectibles.h"
#include "config/tables/collectibles_set.h"
#include "config/tables/collectibles_set_level.h"
#include "config/tables/set_skill_type.h"
#include "core/log/log.h"
#include "core/text/comm_condition_helper.h"
#include "growth/condition_table.h"
#include "lobby/launch/battle_contributors.h"

namespace wk {
namespace {

constexpr float kStarShare = 0.2f;
constexpr float kLevelBase = 1.2f;
constexpr float kLevelPower = 0.9f;

/// Calls `visit(type, scaled parameters)` for the base and then the extra bonus of every entry with a row, scaling
/// only the bonuses of the types that `wants`, so that an unused empty column logs nothing.
template <class Wants, class Visit>
void EachItemBonus(const CollectRecords& map, Wants wants, Visit visit) {
    // A record whose id has no row in the table is passed over. Base and extra are tested apart,
    // so one collectible may give both, one or neither.
    for (const auto& entry : map) {
        const md::CollectData& record = entry.value();
        const auto* row = Configs::Collectibles().Find(entry.key());
        if (!row) continue;
        if (wants(row->InitialBasicSkillType)) {
            visit(row->InitialBasicSkillType, CollectConditionHelper::CalculateConditionsByStarAndLevel(
                                                  row->InitialBasicSkillRatio, record.star(), record.level(), false));
        }
        if (wants(row->InitialExtraSkillType)) {
            visit(row->InitialExtraSkillType, CollectConditionHelper::CalculateConditionsByStarAndLevel(
                                                  row->InitialExtraSkillRatio, record.star(), record.level(), true));
        }
    }
}

/// The bonus type has links that carry it into a battle.
bool HasLinks(int type) {
    // A type without a row counts as having no links, so its bonus is skipped before it is scaled.
    const auto* row = Configs::SetSkillType().Find(type);
    return row && !row->LinkSkillAttributeID.empty();
}

/// Calls `visit(type, parameters)` for the level reached by every complete suit of the map.
template <class Visit>
void EachSuitBonus(const CollectRecords& map, Visit visit) {
    // No suits come back for an empty map. The ratios are visited unscaled, as the star has
    // already chosen the level row they stand in.
    const auto suits = CollectConditionHelper::GetAllUnlockCollectSuitIDBySrvMap(&map);
    if (!suits) return;
    for (const int id : *suits) {
        if (const auto* row = Configs::CollectiblesSetLevel().Find(id)) visit(row->SetSkillType, row->SetSkillRatio);
    }
}

}  // namespace

// Example: a value of 10 at star 3 and level 2 becomes 10 × 0.2 × 2 + 10 = 14. A base bonus is
// then multiplied by 1.2^(1^0.9) = 1.2, giving 16.8; an extra bonus stays at 14. Star 1 and level
// 1 leave the value as it is in the table.
std::vector<float> CollectConditionHelper::CalculateConditionsByStarAndLevel(std::span<const float> conditions,
                                                                             int starNum, int level, bool isExtra) {
    std::vector<float> scaled(conditions.begin(), conditions.end());
    if (scaled.empty()) {
        Log::LogError("conditions为空，无法计算属性");
        return scaled;
    }
    // A level below 1 would raise a negative number to a fraction; it counts as level 1.
    const float levelFactor = std::pow(kLevelBase, std::pow(static_cast<float>(std::max(level, 1) - 1), kLevelPower));
    // In floats, as the rest: a star that the server sends at the end of the int's range wraps nothing.
    const float starsAbove = static_cast<float>(starNum) - 1;
    for (float& value : scaled) {
        value = value * kStarShare * starsAbove + value;
        if (!isExtra) value = levelFactor * value;
    }
    return scaled;
}

// An empty ratio column gives nullopt here, before the scaling is reached, so it is not logged as
// an error. A missing row is logged as a warning.
std::optional<std::vector<float>> CollectConditionHelper::GetConditionsByCollectIDWithStarAndLevel(int collectID,
                                                                                                   int starNum,
                                                                                                   int level,
                                                                                                   bool isExtra) {
    const auto* row = Configs::Collectibles().Find(collectID);
    if (!row) {
        Log::LogWarning("获取{0}的配置失败", collectID);
        return std::nullopt;
    }
    const auto& ratios = isExtra ? row->InitialExtraSkillRatio : row->InitialBasicSkillRatio;
    if (ratios.empty()) return std::nullopt;
    return CalculateConditionsByStarAndLevel(ratios, starNum, level, isExtra);
}

// Only a missing row gives nullopt. With an empty ratio column the scaling logs an error and the
// text is built from no parameters.
std::optional<std::string> CollectConditionHelper::GetOneConditionDesByCollectID(int collectionID, int starNum,
                                                                                 int level, bool isExtra) {
    const auto* row = Configs::Collectibles().Find(collectionID);
    if (!row) {
        Log::LogWarning("获取{0}的配置失败", collectionID);
        return std::nullopt;
    }
    const auto& ratios = isExtra ? row->InitialExtraSkillRatio : row->InitialBasicSkillRatio;
    const int type = isExtra ? row->InitialExtraSkillType : row->InitialBasicSkillType;
    return CommConditionHelper::GetOneConditionDesByIDAndParams(
        type, CalculateConditionsByStarAndLevel(ratios, starNum, level, isExtra));
}

// Gives the level id of each suit whose members are all in the map. Nullopt stands for a map that
// is null or empty, an empty vector for one that completes no suit; callers have to tell the two
// apart.
std::optional<std::vector<int>> CollectConditionHelper::GetAllUnlockCollectSuitIDBySrvMap(const CollectRecords* map) {
    if (!map || map->empty()) return std::nullopt;
    std::vector<int> suits;
    for (const auto& suit : Configs::CollectiblesSet()) {
        if (suit.SetContent.empty()) continue;
        int minStar = 0;
        bool complete = true;
        for (std::size_t i = 0; i < suit.SetContent.size() && complete; ++i) {
            const md::Int32CollectDataEntry* entry = nullptr;
            // The scan runs to the end rather than stopping at a match, so of two entries with the
            // same key the last one counts.
            for (const auto& each : *map) {
                if (each.key() == suit.SetContent[i]) entry = &each;
            }
            complete = entry != nullptr;
            // The lowest star among the members decides the suit's level: stars 3, 5 and 2 give 2.
            // The first member seeds the minimum, as starting from 0 would keep it at 0.
            if (entry) minStar = i == 0 ? entry->value().star() : std::min(minStar, entry->value().star());
        }
        if (complete) suits.push_back(ColletionCfgHelper::GetCollectionSuitLevelID(suit.CollectiblesSet, minStar));
    }
    return suits;
}

// The first parameter of the attack bonuses is a flat sum and the second a rate on it: 100 flat
// with a rate of 0.25 gives 100 × 1.25 = 125.
float CollectConditionHelper::GetCurNowCollectAttackVal(const CollectRecords* map) {
    if (!map || map->empty()) return 0;
    return GetCollectOneAttrAddVal(map, ToInt(EChipSkillType::Act), 0) *
           (GetCollectOneAttrAddVal(map, ToInt(EChipSkillType::Act), 1) + 1);
}

float CollectConditionHelper::GetCollectOneAttrAddVal(const CollectRecords* map, int skillType, int readIndex) {
    float sum = 0;
    if (!map || map->empty()) return sum;
    const auto wanted = [skillType](int type) { return type == skillType; };
    const auto add = [&](int type, std::span<const float> values) {
        // The type is tested again because the suits arrive unfiltered; for the collectibles
        // `wanted` has already kept other types from being scaled.
        if (wanted(type)) sum += ValueAt(values, readIndex);
    };
    EachItemBonus(*map, wanted, add);
    EachSuitBonus(*map, add);
    return sum;
}

float CollectConditionHelper::GetCurCollectDmgAddRate(const CollectRecords* map) {
    return GetCollectOneAttrAddVal(map, ToInt(EChipSkillType::DemageTotalRate), 0);
}

ConditionRows CollectConditionHelper::GetCurCollectAbility(const CollectRecords* map) {
    ConditionRows rows;
    if (!map || map->empty()) return rows;
    // Each linked ability entry becomes one condition (`ReorgnizationConditions`), in table order.
    const auto add = [&rows](int type, std::span<const float> values) {
        // One bonus may give several rows, and each is appended. Collectibles come first in map
        // order, base before extra, and the suits follow.
        for (ConditionRow& row : AbilityRowsOfEveryLink(type, values)) rows.push_back(std::move(row));
    };
    EachItemBonus(*map, HasLinks, add);
    EachSuitBonus(*map, add);
    return rows;
}

}  // namespace wk
