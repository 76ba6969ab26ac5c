#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/enums/default_ids.h"
#include "growth/artifacts/artifact_manager.h"
#include "growth/condition_table.h"
#include "lobby/launch/battle_contributors.h"

namespace wk {

/// Which condition of an artifact the upgrade window asks about.
struct ArtifactConditionParam {
    int ArtifactID = 0;
    int StarNum = 0;
    int LevelNum = 0;
    int ConditionIdx = 0;
    bool IsRefStar = true;
    bool IsExtra = false;
};

/// A condition id with its parameters.
using ArtifactCondition = std::pair<int, std::vector<float>>;

/// Turns artifact records and tables into bonuses: attack, attribute sums, ability rows and attack-attribute buffs.
class ArtifactConditionHelper {
public:
    static int GetStarID(int star) { return ArtifactStarRowId(star); }
    /// Attack grows by a tenth and fortress hit points by one for each level; zero values stay zero.
    static std::vector<float> CalculateConditionsByLevel(int conditionID, std::span<const float> conditions, int level);
    static std::optional<ArtifactCondition> GetArtifactLevelRefConditions(int artifactId, int level, int conditionIdx);
    static std::optional<ArtifactCondition> GetArtifactStarRefConditions(int starNum, int conditionIdx, bool isExtra);
    static std::optional<ArtifactCondition> GetConditionsByArtifactParam(const ArtifactConditionParam& param);
    static std::string GetOneConditionDesByRuinsID(const ArtifactConditionParam* param);

    static float GetArtifactOneAttrAddVal(const ArtifactRecords* artifactMap, EChipSkillType skillType, int readIndex);
    static float GetCurArtifactAttackVal(const ArtifactRecords* artifactMap);
    static ConditionRows GetArtifactSelfConditions(const ArtifactRecords* artifactMap);
    static ConditionRows GetCurArtifacAbility(const ArtifactRecords* artifactMap);
    static ConditionRows GetSkillBuffConditions(const ArtifactItemData::SkillMap& skillBuffMap);
    static BattleContributors::AttackAttributes GetArtifactAttriBuff(const ArtifactRecords* artifactMap);

    static void MergerConditionDic(ConditionTable& conditionDic, int conditionID,
                                   std::span<const float> originConditions);
    static std::optional<ConditionTable> GetLevelRefMergeConditions(int id, int level);
    static std::optional<ConditionTable> GetStarRefMergeConditions(int id, int star);
    static std::optional<ConditionTable> GetAllHadItemConditoins();
    static std::vector<std::string> GetOneArtifactLevelMergeConditionDesList(int id, int level);
    static std::vector<std::string> GetOneArtifactStarMergeConditionDesList(int id, int star);
    static std::vector<std::string> GetAllArtifactCondtionDesList();
};

}  // namespace wk
