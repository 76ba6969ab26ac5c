/*
 * Works out what equipped chips add: attack, attributes, skill bonuses and battle conditions. A
 * chip is split into parts, each pairing a skill kind's link rows with the chip's values by
 * position, and the sums are visitors over those parts. The first value of a link decides which
 * sum takes it. Nothing is cached, so each call walks the given stash data and the config tables
 * again, and a null stash or a missing current loadout gives an empty or zero result.
 */
#include "growth/equipment/chip_condition_helper.h"

#include <algorithm>

#include "config/enums/item_id_range.h"
#include "config/enums/skill_attribute.h"
#include "config/tables/attack_attribute.h"
#include "config/tables/chip_config.h"
#include "config/tables/chip_skill_type.h"
#include "config/tables/chip_type.h"
#include "core/item/item_rules.h"
#include "core/log/log.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "growth/equipment/chip_enum.h"
#include "proto/map.h"
#include "proto/stash/db_stash.pb.h"

namespace wk {
namespace {

/// The first value of a link row says what it changes.
enum LinkKind { kAttribute = 1, kSkill = 2, kLobbySkill = 3, kAttackType = 4, kCondition = 5 };
constexpr int kFlatAttack = ToInt(ESkillAttribute::RoleAct);
constexpr int kAttackRate = ToInt(ESkillAttribute::RoleActRate);
constexpr int kSkillBonusCondition = 10002;
/// Conditions whose rows never stack; 10013 and 10018 also carry no chip value.
constexpr int kUnstackedConditions[] = {10008, 10009, 10013, 10018, 10053};
// These are a subset of the unstacked ones, so every chip adds one more row made of the link's own
// values alone.
constexpr int kValuelessConditions[] = {10013, 10018};

/// One skill kind of a chip with the values that its link rows pair with, index by index.
struct ChipPart {
    int chipId;
    const Configs::ChipSkillTypeItem& type;
    /// A link past the end of these reads 0 (`ValueOr`) in the sums, rather than reading past the chip's values.
    const Configs::Array<float>& values;
};

/// An ordinary chip has one part; an ultimate chip one for each of its skill kinds that has a row and a value list. A
/// kind past the value lists has no values to pair its links with, so it gives nothing rather than read past them.
template <class Visit>
void ForEachPart(int chipId, bool super, Visit visit) {
    // Ids of 0 or less skip the lookup, and an unknown id visits nothing.
    const auto* chip = chipId > 0 ? Configs::ChipConfig().Find(chipId) : nullptr;
    if (!chip) return;
    if (!super) {
        if (const auto* type = Configs::ChipSkillType().Find(chip->ChipSkillType))
            visit(ChipPart{chipId, *type, chip->SkillRatio});
        return;
    }
    const int parts = std::min(chip->SuperChipSkillType.Count(), chip->SuperSkillRatio.Count());
    // The index j picks both the kind and its value list, so a kind without a row is skipped
    // without shifting the later pairs. With three kinds and two value lists, only the first two
    // kinds are looked at.
    for (int j = 0; j < parts; ++j) {
        if (const auto* type = Configs::ChipSkillType().Find(chip->SuperChipSkillType[j])) {
            visit(ChipPart{chipId, *type, chip->SuperSkillRatio[j]});
        }
    }
}

/// Visits every part of every chip of the current loadout, the ordinary chips first.
template <class Visit>
void ForEachLoadoutPart(const md::UserStash* equipData, Visit visit) {
    const md::PackageMapList* loadout = equipData ? ChipConditionHelper::CurrentLoadout(*equipData) : nullptr;
    if (!loadout) return;
    for (const int chip : ChipConditionHelper::NormalChips(*loadout)) ForEachPart(chip, false, visit);
    for (const int chip : ChipConditionHelper::SuperChips(*loadout)) ForEachPart(chip, true, visit);
}

// Link rows are floats, so the kind is truncated before the comparison. A true result also means
// the row has at least one value.
bool IsKind(const Configs::Array<float>& row, LinkKind kind) { return !row.empty() && Truncate(row[0]) == kind; }

/// Whether a chip gives attack at all: an ordinary chip needs its skill type's links, an ultimate chip a skill kind.
/// Its initial attack comes only with them.
bool GivesAttack(int chipId, bool super) {
    const auto* chip = chipId > 0 ? Configs::ChipConfig().Find(chipId) : nullptr;
    if (!chip) return false;
    if (super) return !chip->SuperChipSkillType.empty();
    const auto* type = Configs::ChipSkillType().Find(chip->ChipSkillType);
    return type && !type->LinkSkillAttributeID.empty();
}

// Flat attack and rate are summed apart over the attribute links. Link i takes value i even when
// links of other kinds stand before it: if only the link at index 2 is an attribute link, it reads
// the chip's value at index 2.
ChipActParams AttackParams(int chipId, bool super) {
    if (!GivesAttack(chipId, super)) return {};
    float flat = 0;
    float rate = 0;
    ForEachPart(chipId, super, [&](const ChipPart& part) {
        const auto& links = part.type.LinkSkillAttributeID;
        for (int i = 0; i < links.Count(); ++i) {
            if (!IsKind(links[i], kAttribute)) continue;
            const float value = part.values.ValueOr(i, 0);
            for (const float id : links[i]) {
                if (id == kFlatAttack) flat += value;
                if (id == kAttackRate) rate += value;
                // An ordinary chip's row names one attribute; an ultimate chip's may name both.
                if (!super && (id == kFlatAttack || id == kAttackRate)) break;
            }
        }
    });
    // The initial attack joins before rounding, so fractions combine within one chip: 10.6 from
    // links and 100.5 initial give 111, not 110. Totals over several chips add figures already
    // floored.
    return {FloorToInt(flat + ChipConditionHelper::GetChipInitAttack(chipId)), rate};
}

/// Adds the chip's last `count` values onto the row's last ones, from the end.
void AddLastValues(ConditionRow& row, const Configs::Array<float>& values, int count) {
    // Either list may be shorter than the count; the positions that both have are added.
    for (int k = 1; k <= count && k <= values.Count() && k <= row.Count(); ++k)
        row[row.Count() - k] += values[values.Count() - k];
}

// Compares everything after the link's kind with the start of the row. Link {5, 10001, 3} matches
// row {10001, 3, 0.2}, but not {10001, 4, 0.2}, so bonuses with different fixed parameters stay in
// separate rows.
bool StartsWith(const ConditionRow& row, const Configs::Array<float>& link) {
    if (row.Count() < link.Count() - 1) return false;
    return std::equal(link.begin() + 1, link.end(), row.begin());
}

// Folds one part's condition links into the map, either by adding to rows with the same fixed
// parameters or by appending a row. Existing entries are kept, which is what lets several chips
// accumulate in one map.
void AddConditionRows(ConditionMap& map, const ChipPart& part) {
    // At least one trailing value is taken, even for a type with an empty ShowType.
    const int count = std::max(1, part.type.ShowType.Count());
    for (const auto& link : part.type.LinkSkillAttributeID) {
        // A row without its condition id has nowhere to go, so it is passed over.
        if (!IsKind(link, kCondition) || link.Count() < 2) continue;
        const int condition = Truncate(link[1]);
        // The entry made here never stays empty: with no row to merge into, the code below appends
        // one.
        ConditionRows& rows = map[condition];
        bool merged = false;
        if (std::ranges::count(kUnstackedConditions, condition) == 0) {
            // There is no early exit, so the values go to each row that matches.
            for (ConditionRow& row : rows) {
                if (!StartsWith(row, link)) continue;
                AddLastValues(row, part.values, count);
                merged = true;
            }
        }
        if (merged) continue;
        // The kind is dropped and the condition id becomes the row's first value. Link {5, 10001,
        // 3} with values {0.4, 0.2} and count 1 gives {10001, 3, 0.2}.
        std::vector<float> row(link.begin() + 1, link.end());
        if (std::ranges::count(kValuelessConditions, condition) == 0) {
            // A chip with fewer values than the count gives those it has.
            const int first = std::max(0, part.values.Count() - count);
            row.insert(row.end(), part.values.begin() + first, part.values.end());
        }
        rows.emplace_back(std::move(row));
    }
}

}  // namespace

// The result points into equipData, so it must not outlive that message or be held while the map
// is changed. It is null when the current package id has no entry.
const md::PackageMapList* ChipConditionHelper::CurrentLoadout(const md::UserStash& equipData) {
    const auto* entry = MapFind(equipData.packagemaplist(), equipData.currentpackageid());
    return entry ? &entry->value() : nullptr;
}

namespace {

std::vector<int> ChipsOf(const google::protobuf::RepeatedPtrField<md::EquipSlotItem>& slots) {
    std::vector<int> chips;
    for (const md::EquipSlotItem& slot : slots) {
        // Ids below 1 are left out. Duplicates stay, so a chip listed twice counts twice.
        std::ranges::copy_if(slot.equipitemlist(), std::back_inserter(chips), [](int id) { return id >= 1; });
    }
    return chips;
}

std::vector<int> ChipsOf(const google::protobuf::RepeatedPtrField<md::UltimateSlotData>& slots) {
    std::vector<int> chips;
    for (const md::UltimateSlotData& slot : slots) {
        if (slot.chipid() >= 1) chips.push_back(slot.chipid());
    }
    return chips;
}

}  // namespace

std::vector<int> ChipConditionHelper::NormalChips(const md::PackageMapList& loadout) { return ChipsOf(loadout.list()); }

std::vector<int> ChipConditionHelper::SuperChips(const md::PackageMapList& loadout) {
    return ChipsOf(loadout.equipultimatechiplist());
}

// The wk:: qualifier is required: without it the name would find this member and the call would
// recurse without end.
bool ChipConditionHelper::IsSuperChip(int chipId) { return wk::IsSuperChip(chipId); }

// Quality sits on the chip's type row, not on the chip itself; 0 means that either row is missing.
int ChipConditionHelper::GetChipQuality(int chipId) {
    const auto* chip = Configs::ChipConfig().Find(chipId);
    const auto* type = chip ? Configs::ChipType().Find(chip->ChipType) : nullptr;
    return type ? type->Quality : 0;
}

std::vector<int> ChipConditionHelper::GetAllSuperChipConditionCfg(int chipId) {
    std::vector<int> ids;
    if (!Configs::ChipConfig().Contains(chipId)) return ids;
    // Keeps the remainder within the family and the whole kind block, which drops the quality
    // part, so any quality of a chip leads to the same list. The loop puts each quality back and
    // keeps the ids that exist, lowest quality first.
    const int base = chipId % kChipFamily + chipId / kChipKindBlock * kChipKindBlock;
    for (int quality = 1; quality <= ChipEnum::chipMaxQuality; ++quality) {
        if (Configs::ChipConfig().Contains(base + quality * kChipQualityDigit))
            ids.push_back(base + quality * kChipQualityDigit);
    }
    return ids;
}

std::string ChipConditionHelper::GetChipConditionBgByQuailty(int quality) {
    // The file number is one above the quality, after a fixed zero: quality 3 gives
    // "jianjie04_di.png".
    return "Assets/GameAssets/UI/Texture/Common/common_xinpianjianjie0" + std::to_string(quality + 1) + "_di.png";
}

std::string ChipConditionHelper::GetSuperChipSlotIcon(int chipId) {
    const auto* chip = Configs::ChipConfig().Find(chipId);
    const auto* type = chip ? Configs::ChipType().Find(chip->ChipType) : nullptr;
    return type ? type->WearIcon : "";
}

float ChipConditionHelper::GetChipInitAttack(int chipId) {
    const auto* chip = chipId > 0 ? Configs::ChipConfig().Find(chipId) : nullptr;
    return chip ? chip->InitialAttack : 0;
}

// The id decides between the two readings, not the slot list that the chip came from.
ChipActParams ChipConditionHelper::GetChipAddAttackParamsFromCfg(int chipId) {
    return IsSuperChip(chipId) ? GetSuperChipAddAttackParamsFromCfg(chipId)
                               : GetNormalChipAddAttackParamsFromCfg(chipId);
}

ChipActParams ChipConditionHelper::GetNormalChipAddAttackParamsFromCfg(int chipId) {
    return AttackParams(chipId, false);
}

ChipActParams ChipConditionHelper::GetSuperChipAddAttackParamsFromCfg(int chipId) { return AttackParams(chipId, true); }

// The flat part already holds the initial attack of the chips that give attack, so adding
// GetPlayerNowChipInitActAdd to it would count that twice.
ChipActParams ChipConditionHelper::GetPlayerNowChipActParmas(const md::UserStash* equipData) {
    ChipActParams sum;
    const md::PackageMapList* loadout = equipData ? CurrentLoadout(*equipData) : nullptr;
    if (!loadout) return sum;
    sum += GetPlayerNowNormalChipActParmas(loadout->list());
    sum += GetPlayerNowSuperChipActParmas(loadout->equipultimatechiplist());
    return sum;
}

ChipActParams ChipConditionHelper::GetPlayerNowNormalChipActParmas(
    const google::protobuf::RepeatedPtrField<md::EquipSlotItem>& slots) {
    ChipActParams sum;
    for (const int chip : ChipsOf(slots)) sum += GetChipAddAttackParamsFromCfg(chip);
    return sum;
}

ChipActParams ChipConditionHelper::GetPlayerNowSuperChipActParmas(
    const google::protobuf::RepeatedPtrField<md::UltimateSlotData>& slots) {
    ChipActParams sum;
    for (const int chip : ChipsOf(slots)) sum += GetChipAddAttackParamsFromCfg(chip);
    return sum;
}

// Takes each chip's initial attack unrounded and without the GivesAttack test, so a chip whose
// type has no links counts here though it adds nothing to the attack parameters.
float ChipConditionHelper::GetPlayerNowChipInitActAdd(const md::UserStash* equipData) {
    float sum = 0;
    const md::PackageMapList* loadout = equipData ? CurrentLoadout(*equipData) : nullptr;
    if (!loadout) return sum;
    for (const int chip : NormalChips(*loadout)) sum += GetChipInitAttack(chip);
    for (const int chip : SuperChips(*loadout)) sum += GetChipInitAttack(chip);
    return sum;
}

float ChipConditionHelper::GetPlayerNowChipBaseAttriAdd(const md::UserStash* equipData, EChipSkillType skillType,
                                                        int readIndex) {
    float sum = 0;
    ForEachLoadoutPart(equipData, [&](const ChipPart& part) {
        // Reads one fixed position of the values, whatever the links say. A part with too few
        // values adds 0.
        if (part.type.SkillType == static_cast<int>(skillType)) sum += part.values.ValueOr(readIndex, 0);
    });
    return sum;
}

float ChipConditionHelper::GetNowChipAddTypeAttri(const md::UserStash* equipData, int attriTypeId) {
    float sum = 0;
    ForEachLoadoutPart(equipData, [&](const ChipPart& part) {
        const auto& links = part.type.LinkSkillAttributeID;
        for (int i = 0; i < links.Count(); ++i) {
            // The second value names the attack type. The third is required but not read, as the
            // amount comes from the chip's values at the link's position.
            if (IsKind(links[i], kAttackType) && links[i].Count() >= 3 && Truncate(links[i][1]) == attriTypeId) {
                sum += part.values.ValueOr(i, 0);
            }
        }
    });
    return sum;
}

OrderedMap<AttackAttr, float> ChipConditionHelper::GetNowChipsActAttriBuff(const md::UserStash* equipData) {
    OrderedMap<AttackAttr, float> bonuses;
    // Every configured attack attribute starts at 0, so callers find it even with no loadout. An
    // id outside that table still gets an entry once a chip names it.
    for (const auto& row : Configs::AttackAttribute()) bonuses[static_cast<AttackAttr>(row.ID)] = 0;
    ForEachLoadoutPart(equipData, [&](const ChipPart& part) {
        const auto& links = part.type.LinkSkillAttributeID;
        for (int i = 0; i < links.Count(); ++i) {
            if (IsKind(links[i], kAttackType) && links[i].Count() >= 3) {
                bonuses[static_cast<AttackAttr>(Truncate(links[i][1]))] += part.values.ValueOr(i, 0);
            }
        }
    });
    return bonuses;
}

// Collects one row per skill and attribute pair first, then flattens them to a list per skill. The
// nested map lets a second chip with the same pair find the row to add to, so each pair ends as a
// single row.
OrderedMap<SkillID, ConditionRows> ChipConditionHelper::GetNowChipsSkillBattleBuff(const md::UserStash* equipData) {
    OrderedMap<int, OrderedMap<int, ConditionRow>> work;
    ForEachLoadoutPart(equipData, [&](const ChipPart& part) {
        const auto& links = part.type.LinkSkillAttributeID;
        for (int i = 0; i < links.Count(); ++i) {
            const auto& link = links[i];
            // A row too short to name its skill and attribute names nothing to change, so it is passed over.
            if (!IsKind(link, kSkill) || link.Count() < 3) continue;
            const int skill = Truncate(link[1]);
            const int attribute = Truncate(link[2]);
            auto& rows = work[skill];
            const bool hasValue = i < part.values.Count();
            if (auto found = rows.find(attribute); found != rows.end()) {
                if (hasValue) {
                    // Index 4 is the amount in the row layout built below. A stored 0.1 and a
                    // second chip's 0.2 give 0.3, while the row's other values stay those of the
                    // first link met.
                    found.value()[4] += part.values[i];
                } else {
                    Log::LogError("芯片{0}对应的芯片类型{1}的LinkSkillAttributeID位数与SkillRatio位数不符！",
                                  part.chipId, part.type.SkillType);
                }
                continue;
            }
            // Unlike a repeat without a value, which leaves the stored row as it was, a first
            // meeting without one still creates the row, with an amount of 0.
            if (!hasValue)
                Log::LogError("{0}配置的所需参数长度与芯片表中{1}长度不一致", part.type.SkillType, part.chipId);
            // Link {2, 30, 7, 0, 1} with value 0.1 becomes {10002, 30, 7, 1, 0.1}. The link's
            // value at index 3 is not carried over, and a link without index 4 gives 0 there.
            rows[attribute] =
                ConditionRow{kSkillBonusCondition, link[1], link[2], link.ValueOr(4, 0), part.values.ValueOr(i, 0)};
        }
    });
    OrderedMap<SkillID, ConditionRows> bonuses;
    for (const auto& [skill, rows] : work) {
        ConditionRows& list = bonuses[static_cast<SkillID>(skill)];
        for (const auto& [attribute, row] : rows) list.push_back(row);
    }
    return bonuses;
}

ConditionMap ChipConditionHelper::GetNowChipsConditionBattleBuff(const md::UserStash* equipData) {
    ConditionMap conditions;
    // Ordinary chips come first, so their rows are the ones that matching ultimate chip rows are
    // added to.
    ForEachLoadoutPart(equipData, [&](const ChipPart& part) { AddConditionRows(conditions, part); });
    return conditions;
}

// Adds to the caller's map without clearing it, so calling twice with one chip doubles its
// stacking values and repeats its unstacked rows. The caller also vouches for the kind, as the id
// is not checked here.
void ChipConditionHelper::GetNormalChipConditionMap(ConditionMap& map, int chipId) {
    ForEachPart(chipId, false, [&](const ChipPart& part) { AddConditionRows(map, part); });
}

void ChipConditionHelper::GetUltimateChipConditionMap(ConditionMap& map, int chipId) {
    // One chip can bring several parts, and matching rows merge among them just as they do between
    // chips.
    ForEachPart(chipId, true, [&](const ChipPart& part) { AddConditionRows(map, part); });
}

}  // namespace wk
