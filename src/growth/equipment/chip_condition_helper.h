#pragma once

#include <string>
#include <vector>

#include "battle/data/attack_attr.h"
#include "battle/data/condition.h"
#include "battle/skills/skill_id.h"
#include "lobby/launch/battle_contributors.h"

namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace md {
class EquipSlotItem;
class PackageMapList;
class UltimateSlotData;
class UserStash;
}  // namespace md

namespace wk {

/// What the chips give to the attack value: a flat amount and a fraction of the equipment attack.
struct ChipActParams {
    int flat = 0;
    float rate = 0;

    ChipActParams& operator+=(const ChipActParams& other) {
        flat += other.flat;
        rate += other.rate;
        return *this;
    }
    bool operator==(const ChipActParams&) const = default;
};

/// The numbers that the chips of a stash's current loadout add up to. Missing rows and empty positions add nothing.
class ChipConditionHelper {
public:
    /// The loadout that `CurrentPackageId` names; null when the stash has none.
    static const md::PackageMapList* CurrentLoadout(const md::UserStash& equipData);
    /// The ordinary chips (ids of 1 and up in every position) and then the ultimate chips of a loadout.
    static std::vector<int> NormalChips(const md::PackageMapList& loadout);
    static std::vector<int> SuperChips(const md::PackageMapList& loadout);

    static bool IsSuperChip(int chipId);
    static int GetChipQuality(int chipId);
    /// The same ultimate chip at every quality that has a row, lowest first; empty when `chipId` has no row.
    static std::vector<int> GetAllSuperChipConditionCfg(int chipId);
    static std::string GetChipConditionBgByQuailty(int quality);
    static std::string GetSuperChipSlotIcon(int chipId);

    static float GetChipInitAttack(int chipId);
    static ChipActParams GetChipAddAttackParamsFromCfg(int chipId);
    static ChipActParams GetNormalChipAddAttackParamsFromCfg(int chipId);
    static ChipActParams GetSuperChipAddAttackParamsFromCfg(int chipId);
    static ChipActParams GetPlayerNowChipActParmas(const md::UserStash* equipData);
    /// What the chips of a loadout's slot items, and of its ultimate slots, add to the attack.
    static ChipActParams GetPlayerNowNormalChipActParmas(
        const google::protobuf::RepeatedPtrField<md::EquipSlotItem>& slots);
    static ChipActParams GetPlayerNowSuperChipActParmas(
        const google::protobuf::RepeatedPtrField<md::UltimateSlotData>& slots);
    static float GetPlayerNowChipInitActAdd(const md::UserStash* equipData);
    static float GetPlayerNowChipBaseAttriAdd(const md::UserStash* equipData, EChipSkillType skillType, int readIndex);

    static float GetNowChipAddTypeAttri(const md::UserStash* equipData, int attriTypeId);
    /// Every attack type of the table, 0 where no chip adds to it.
    static OrderedMap<AttackAttr, float> GetNowChipsActAttriBuff(const md::UserStash* equipData);
    /// Rows [10002, skill, skill attribute, extra, summed value] by the skill they change.
    static OrderedMap<SkillID, ConditionRows> GetNowChipsSkillBattleBuff(const md::UserStash* equipData);
    static ConditionMap GetNowChipsConditionBattleBuff(const md::UserStash* equipData);

    static void GetNormalChipConditionMap(ConditionMap& map, int chipId);
    static void GetUltimateChipConditionMap(ConditionMap& map, int chipId);
};

}  // namespace wk
