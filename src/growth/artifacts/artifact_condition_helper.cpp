/*
 * Walks artifact records and turns the condition columns of the artifact and star tables into
 * numbers, ability rows, merged tables and texts. The visitors at the top pair each condition id
 * with its parameters and hand the pairs to a lambda, which sums, converts or merges them. A
 * NOT_ACTIVE record gives nothing, and a NOT_TRANSFORM one gives no star conditions. The base
 * columns of a star row count for that star alone, while the extra columns add up over the stars
 * passed on the way. No state is kept here: callers pass the records in, except that
 * GetAllHadItemConditoins takes them from ArtifactManager.
 */
#include "growth/artifacts/artifact_condition_helper.h"

#include "config/tables/artifact.h"
#include "config/tables/artifact_star.h"
#include "config/tables/attack_attribute.h"
#include "config/tables/battle_skill_buff.h"
#include "core/log/log.h"
#include "core/text/comm_condition_helper.h"

namespace wk {
namespace {

// Added to an attack parameter once for each level.
constexpr float kActPerLevel = 0.1f;
/// The ability that an equipped skill buff gives, and the one built from a head of that kind.
constexpr float kSkillBuffAbility = 10053;
// A float, as it becomes the first element of a row of floats.
constexpr float kHeadAbility = 10002;

using Status = md::ARTIFACT_STATUS;

// Star rows are shared by all artifacts, so the star alone finds one. The result is null for a
// star that the table does not hold.
const Configs::ArtifactStarItem* StarRow(int star) {
    return Configs::ArtifactStar().Find(ArtifactConditionHelper::GetStarID(star));
}

/// Calls `visit(id, parameters)` for each pair of two parallel columns, up to the shorter one.
template <class Visit>
void EachPair(const Configs::Array<int>& ids, const Configs::Array<Configs::Array<float>>& values, Visit visit) {
    // A column that is longer than its partner has its tail ignored, so an id without parameters,
    // or parameters without an id, never reaches `visit`.
    const int count = std::min(ids.Count(), values.Count());
    for (int i = 0; i < count; ++i) visit(ids[i], std::span<const float>(values[i]));
}

/// The level conditions of one record, scaled.
template <class Visit>
void EachLevelCondition(const md::ArtifactData& record, Visit visit) {
    const auto* row = Configs::Artifact().Find(record.id());
    // A record whose id has no row contributes nothing and does not stop the walk over the others.
    if (!row) return;
    EachPair(row->SetSkillType, row->LevelUpAttribute, [&](int id, std::span<const float> values) {
        // The scaled values are a temporary that lives until `visit` returns, so a visitor must
        // copy whatever it keeps and not hold on to the span.
        visit(id, ArtifactConditionHelper::CalculateConditionsByLevel(id, values, record.level()));
    });
}

/// The extra star conditions of every star from 0 up to `star`.
template <class Visit>
void EachExtraCondition(int star, Visit visit) {
    // Star 3 visits the rows of stars 0, 1, 2 and 3. A missing row is passed over, and a negative
    // star visits none.
    for (int s = 0; s <= star; ++s) {
        if (const auto* row = StarRow(s)) EachPair(row->ExtraSetSkillType, row->ExtraStarUpAttribute, visit);
    }
}

// GetArtifactAttriBuff reads star conditions only, so one test can stand for the two separate
// status checks that the other walks make around their level conditions.
bool CountsStars(Status status) {
    return status != md::ARTIFACT_STATUS_NOT_ACTIVE && status != md::ARTIFACT_STATUS_NOT_TRANSFORM;
}

// The first element of a head tells how the condition takes effect, as a ConditionLink value
// stored as a float. It is read without a count check, so the head must not be empty.
int HeadKind(const Configs::Array<float>& head) { return static_cast<int>(head[0]); }

}  // namespace

// Returns a scaled copy and leaves the table's own values as they are. At level 20 an Act
// parameter of 5 becomes 20 * 0.1 + 5 = 7, and a FortressAddHp parameter of 5 becomes 25.
// Parameters of other conditions come back unchanged.
std::vector<float> ArtifactConditionHelper::CalculateConditionsByLevel(int conditionID,
                                                                       std::span<const float> conditions, int level) {
    std::vector<float> scaled(conditions.begin(), conditions.end());
    if (scaled.empty()) {
        Log::EditorLogErr("神器等级条件参数为空");
        return scaled;
    }
    for (float& value : scaled) {
        // Zero means that the parameter is not in use. Without this check, a condition with an
        // empty second parameter would gain a value there that grows with the level.
        if (value == 0) continue;
        if (conditionID == ToInt(EChipSkillType::Act)) value = static_cast<float>(level) * kActPerLevel + value;
        if (conditionID == ToInt(EChipSkillType::FortressAddHp)) value = value + static_cast<float>(level);
    }
    return scaled;
}

// Gives one condition by its index in the artifact's row, scaled to `level`. An unknown artifact
// or an index outside either column is logged and yields nullopt.
std::optional<ArtifactCondition> ArtifactConditionHelper::GetArtifactLevelRefConditions(int artifactId, int level,
                                                                                        int conditionIdx) {
    const auto* row = Configs::Artifact().Find(artifactId);
    if (!row) {
        Log::EditorLogErr("未找到神器配置信息，神器ID：{0}", artifactId);
        return std::nullopt;
    }
    // A negative index, or one past the ids, has no condition either: both columns are read by it.
    if (conditionIdx < 0 || conditionIdx >= row->LevelUpAttribute.Count() ||
        conditionIdx >= row->SetSkillType.Count()) {
        Log::EditorLogErr("未找到神器等级参数配置信息，神器ID：{0}，下标：{1}", artifactId, conditionIdx);
        return std::nullopt;
    }
    const int id = row->SetSkillType[conditionIdx];
    return ArtifactCondition{id, CalculateConditionsByLevel(id, row->LevelUpAttribute[conditionIdx], level)};
}

// `isExtra` picks which pair of columns of the star's row is read. The extra ones come from this
// row alone, not added up over the lower stars as in EachExtraCondition.
std::optional<ArtifactCondition> ArtifactConditionHelper::GetArtifactStarRefConditions(int starNum, int conditionIdx,
                                                                                       bool isExtra) {
    const auto* row = StarRow(starNum);
    if (!row) {
        Log::EditorLogErr("未找到神器星级配置信息，星级：{0}", starNum);
        return std::nullopt;
    }
    const auto& ids = isExtra ? row->ExtraSetSkillType : row->SetSkillType;
    const auto& values = isExtra ? row->ExtraStarUpAttribute : row->StarUpAttribute;
    // As for a level, both columns must hold the index.
    if (conditionIdx < 0 || conditionIdx >= values.Count() || conditionIdx >= ids.Count()) {
        Log::EditorLogErr(isExtra ? "额外参数下标越界,星级：{0}，下标：{1}" : "基础参数下标越界，星级：{0}，下标：{1}",
                          starNum, conditionIdx);
        return std::nullopt;
    }
    const auto& chosen = values[conditionIdx];
    // The parameters are copied out of the table, so the result stands on its own. Star values are
    // used as written, with no scaling by level.
    return ArtifactCondition{ids[conditionIdx], {chosen.begin(), chosen.end()}};
}

// A star query ignores ArtifactID and LevelNum, and a level query ignores StarNum and IsExtra.
// IsRefStar is true by default, so a level query has to clear it.
std::optional<ArtifactCondition> ArtifactConditionHelper::GetConditionsByArtifactParam(
    const ArtifactConditionParam& param) {
    if (param.IsRefStar) return GetArtifactStarRefConditions(param.StarNum, param.ConditionIdx, param.IsExtra);
    return GetArtifactLevelRefConditions(param.ArtifactID, param.LevelNum, param.ConditionIdx);
}

// A null `param` and a condition that cannot be found both end as an empty text, so the caller has
// no error to handle.
std::string ArtifactConditionHelper::GetOneConditionDesByRuinsID(const ArtifactConditionParam* param) {
    if (!param) return "";
    const auto condition = GetConditionsByArtifactParam(*param);
    return condition ? CommConditionHelper::GetOneConditionDesByIDAndParams(condition->first, condition->second) : "";
}

// Adds up the parameter at `readIndex` of every condition with the wanted id, over all records
// that count. One artifact can add several times: from its level, from its star's base columns and
// from each star's extra columns.
float ArtifactConditionHelper::GetArtifactOneAttrAddVal(const ArtifactRecords* artifactMap, EChipSkillType skillType,
                                                        int readIndex) {
    float sum = 0;
    if (!artifactMap) return sum;
    const int wanted = ToInt(skillType);
    const auto add = [&](int id, std::span<const float> values) {
        if (id == wanted) sum += ValueAt(values, readIndex);
    };
    for (const auto& entry : *artifactMap) {
        const md::ArtifactData& record = entry.value();
        if (record.status() == md::ARTIFACT_STATUS_NOT_ACTIVE) continue;
        EachLevelCondition(record, add);
        if (record.status() == md::ARTIFACT_STATUS_NOT_TRANSFORM) continue;
        const auto* row = StarRow(record.star());
        // Without a row for the current star the extra conditions of the lower stars are left out
        // too, though the level conditions above have already been added.
        if (!row) continue;
        EachPair(row->SetSkillType, row->StarUpAttribute, add);
        EachExtraCondition(record.star(), add);
    }
    return sum;
}

// Parameter 0 of an attack condition is a flat amount and parameter 1 a rate. Each is summed over
// all artifacts before they are multiplied, so rates add up and do not compound: flat amounts of
// 120 and 80 with rates of 0.1 and 0.05 give 200 * 1.15 = 230.
float ArtifactConditionHelper::GetCurArtifactAttackVal(const ArtifactRecords* artifactMap) {
    if (!artifactMap || artifactMap->empty()) return 0;
    const float attack = GetArtifactOneAttrAddVal(artifactMap, EChipSkillType::Act, 0);
    const float rate = GetArtifactOneAttrAddVal(artifactMap, EChipSkillType::Act, 1);
    return attack * (1 + rate);
}

// Collects the ability rows of all records that count, in record order: level conditions, base
// star conditions, extra star conditions and then equipped skill buffs. Rows are appended and not
// merged, so the same ability can appear more than once.
ConditionRows ArtifactConditionHelper::GetArtifactSelfConditions(const ArtifactRecords* artifactMap) {
    ConditionRows rows;
    if (!artifactMap) return rows;
    const auto addAbility = [&rows](int id, std::span<const float> values) {
        // An empty row stands for a condition that is not an ability, and it is dropped here.
        if (ConditionRow row = AbilityRow(id, values); !row.empty()) rows.push_back(std::move(row));
    };
    // Extra star conditions take effect in different ways, so the head decides. Kinds that match
    // neither branch are left out; the attack-attribute kind is picked up by GetArtifactAttriBuff.
    const auto addExtra = [&](int id, std::span<const float> values) {
        const auto* head = ConditionHead(id);
        if (!head) return;
        if (HeadKind(*head) == ToInt(ConditionLink::Ability)) {
            addAbility(id, values);
        } else if (HeadKind(*head) == ToInt(ConditionLink::FromHead)) {
            // Elements 1, 2 and 4 of the head are cut to whole numbers and followed by the
            // condition's first parameter, which keeps its fraction. A head with 7, 2, 9, 1 after
            // its kind and a parameter of 0.5 gives {10002, 7, 2, 1, 0.5}; element 3, the 9, is
            // not used.
            rows.push_back(ConditionRow{kHeadAbility, std::trunc(head->ValueOr(1, 0)), std::trunc(head->ValueOr(2, 0)),
                                        std::trunc(head->ValueOr(4, 0)), ValueAt(values, 0)});
        }
    };
    for (const auto& entry : *artifactMap) {
        const md::ArtifactData& record = entry.value();
        if (record.status() == md::ARTIFACT_STATUS_NOT_ACTIVE) continue;
        EachLevelCondition(record, addAbility);
        if (record.status() == md::ARTIFACT_STATUS_NOT_TRANSFORM) continue;
        const auto* row = StarRow(record.star());
        if (!row) continue;
        EachPair(row->SetSkillType, row->StarUpAttribute, addAbility);
        EachExtraCondition(record.star(), addExtra);
        // Reached only by a record that also passed the star checks above, so the buffs equipped
        // on an artifact that is not yet transformed give no rows.
        const ConditionRows buffs = GetSkillBuffConditions(record.equipskillmap());
        rows.insert(rows.end(), buffs.begin(), buffs.end());
    }
    return rows;
}

ConditionRows ArtifactConditionHelper::GetCurArtifacAbility(const ArtifactRecords* artifactMap) {
    return GetArtifactSelfConditions(artifactMap);
}

ConditionRows ArtifactConditionHelper::GetSkillBuffConditions(const ArtifactItemData::SkillMap& skillBuffMap) {
    ConditionRows rows;
    for (const auto& entry : skillBuffMap) {
        const int buff = entry.value().skillid();
        // An id without a row in the buff table is skipped, which also covers a slot entry whose
        // skill id names no buff.
        if (const auto* row = Configs::BattleSkillBuff().Find(buff)) {
            rows.push_back(
                ConditionRow{kSkillBuffAbility, static_cast<float>(row->OwnSkill), static_cast<float>(buff)});
        }
    }
    return rows;
}

// Sums the attack-attribute buffs from the extra star conditions. Level conditions and base star
// conditions do not take part.
BattleContributors::AttackAttributes ArtifactConditionHelper::GetArtifactAttriBuff(const ArtifactRecords* artifactMap) {
    BattleContributors::AttackAttributes buffs;
    // Each attribute in the table gets an entry of 0 first, so the result lists them all even for
    // a null map or when no artifact adds anything.
    for (const auto& attribute : Configs::AttackAttribute()) buffs[static_cast<AttackAttr>(attribute.ID)] = 0;
    if (!artifactMap) return buffs;
    const auto add = [&buffs](int id, std::span<const float> values) {
        const auto* head = ConditionHead(id);
        if (!head || head->Count() < 3 || HeadKind(*head) != ToInt(ConditionLink::AttackAttribute)) return;
        // Element 1 of the head names the attribute, and the condition's first parameter is the
        // amount. Amounts from several stars and artifacts add up.
        buffs[static_cast<AttackAttr>(static_cast<int>((*head)[1]))] += ValueAt(values, 0);
    };
    for (const auto& entry : *artifactMap) {
        const md::ArtifactData& record = entry.value();
        if (CountsStars(record.status())) EachExtraCondition(record.star(), add);
    }
    return buffs;
}

void ArtifactConditionHelper::MergerConditionDic(ConditionTable& conditionDic, int conditionID,
                                                 std::span<const float> originConditions) {
    MergeCondition(conditionDic, conditionID, originConditions);
}

// nullopt means that the artifact is unknown, while a known artifact without conditions gives an
// empty table.
std::optional<ConditionTable> ArtifactConditionHelper::GetLevelRefMergeConditions(int id, int level) {
    const auto* row = Configs::Artifact().Find(id);
    if (!row) return std::nullopt;
    ConditionTable table;
    EachPair(row->SetSkillType, row->LevelUpAttribute, [&](int condition, std::span<const float> values) {
        // Scaling comes before merging, since the level bonus belongs to each condition's own
        // parameters and not to their merged total.
        MergeCondition(table, condition, CalculateConditionsByLevel(condition, values, level));
    });
    return table;
}

// The artifact id is only checked for existence: the conditions depend on the star alone, so two
// known artifacts at the same star get the same table.
std::optional<ConditionTable> ArtifactConditionHelper::GetStarRefMergeConditions(int id, int star) {
    const auto* row = StarRow(star);
    if (star < 0 || !Configs::Artifact().Contains(id) || !row) return std::nullopt;
    ConditionTable table;
    const auto merge = [&table](int condition, std::span<const float> values) {
        MergeCondition(table, condition, values);
    };
    EachPair(row->SetSkillType, row->StarUpAttribute, merge);
    EachExtraCondition(star, merge);
    return table;
}

// Merges the tables of all records into one. The result is nullopt while there are no records, and
// can be an empty table when there are some but none of them counts.
std::optional<ConditionTable> ArtifactConditionHelper::GetAllHadItemConditoins() {
    const ArtifactRecords* records = ArtifactManager::Instance().Records();
    if (!records || records->empty()) return std::nullopt;
    ConditionTable table;
    const auto mergeAll = [&table](const std::optional<ConditionTable>& part) {
        // An artifact or star without a row gives no part, and the rest are still merged.
        if (!part) return;
        for (const auto& [id, values] : *part) MergeCondition(table, id, values);
    };
    for (const auto& entry : *records) {
        const md::ArtifactData& record = entry.value();
        if (record.status() == md::ARTIFACT_STATUS_NOT_ACTIVE) continue;
        mergeAll(GetLevelRefMergeConditions(record.id(), record.level()));
        if (record.status() == md::ARTIFACT_STATUS_NOT_TRANSFORM) continue;
        mergeAll(GetStarRefMergeConditions(record.id(), record.star()));
    }
    return table;
}

namespace {

// Turns a missing table into an empty list, so the callers below need not tell an unknown artifact
// from one without conditions.
std::vector<std::string> Describe(const std::optional<ConditionTable>& table) {
    return table ? DescribeConditions(*table) : std::vector<std::string>{};
}

}  // namespace

std::vector<std::string> ArtifactConditionHelper::GetOneArtifactLevelMergeConditionDesList(int id, int level) {
    return Describe(GetLevelRefMergeConditions(id, level));
}

std::vector<std::string> ArtifactConditionHelper::GetOneArtifactStarMergeConditionDesList(int id, int star) {
    return Describe(GetStarRefMergeConditions(id, star));
}

std::vector<std::string> ArtifactConditionHelper::GetAllArtifactCondtionDesList() {
    return Describe(GetAllHadItemConditoins());
}

}  // namespace wk
