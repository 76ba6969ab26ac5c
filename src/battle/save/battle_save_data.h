#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_mode.h"
#include "battle/data/battle_character_data.h"
#include "battle/data/wall_data.h"
#include "battle/level/level_data.h"
#include "engine/base/math.h"
#include "proto/ranking/ctl_competition.pb.h"

namespace wk {

/// A monster on the field (BattleRound::MonsterSaveData, kept beside the rest of the save).
struct MonsterSaveData {
    int monsterId = 0;
    Vec3 pos{};
    bool isExtraMons = false;
    int64_t hp = 0;
};

/// An unlocked skill, its upgrades in the order taken, and its statistics.
struct SkillSaveData {
    SkillID skillID{};
    std::vector<int> buffSkillIds;
    double totalDmge = 0;
    float unlockTime = 0;
    int totalKilledMonsNum = 0;
};

/// A snapshot from which a battle can be taken up again. The fields are in the order of the file.
struct BattleSaveData {
    std::string codeVersion = "1.0.1";
    std::string resVersion = "a1";
    std::string userId;
    int resumeCount = 0;
    bool isHavePrivilegeMonthCard = false;
    bool isChallengeCanRevive = false;

    int heroLevel = 1;
    int heroPassBattleLevel = 0;
    int criticalRate = 10;
    int attackVal = 100;
    int chipOriginalAttack = 0;
    float chipAttackFactor = 0;
    float hitRate = 0;
    float criticalDmgeRatio = 1.25f;
    float chipDmgeDelta = 0;
    float chipSkillCDDelta = 0;
    float chipSkillMoveSpeedDelta = 0;
    int chipSkillPierceDelta = 0;
    BattleCharacterData::DamageWave dmageWave;
    int roundStartRemainSelectBuffSKillNum = 0;
    float totalDmgAddRate = 0;
    float remainInvinceTime = 0;

    OrderedMap<SkillID, int> skillLvVals;
    OrderedMap<AttackAttr, float> chipAttrDeltaVals;
    std::optional<OrderedMap<SkillID, ConditionRows>> skillAttriVals;
    std::optional<ConditionMap> conditionAddsVals;
    OrderedMap<SkillID, ConditionRows> addSkillBuffDict;
    OrderedMap<int, int> shortPointKillDic;
    OrderedMap<int, int64_t> attributeDamageStatMap;
    std::optional<std::vector<md::CompetitionRankDetail>> firstCompetitionDetail;
    OrderedMap<SkillID, std::vector<BattleDynamic::Delta>> attrDynamicDeltaStaticSaveDtas;

    float battleRoundTime = 0;
    BattleMode battleMode = BattleMode::None;
    std::string battleRoundId;
    int levelNum = 0;
    LevelData levelData;
    std::vector<MonsterSaveData> monsterSaveDatas;
    int64_t guidBossTakesDmg = 0;
    int64_t worldBossTakesDmg = 0;

    std::vector<SkillSaveData> skillSaveDatas;
    int heroBattleLv = 1;
    int characterId = 0;
    int characterStar = 0;
    int weaponId = 0;
    int weaponQuality = 0;
    int guardId = 0;
    int guardStarLv = 0;
    std::vector<int> mercenaryIdList;
    std::vector<int> mercenaryQualityList;
    WallDataPlain wallData;
    float combatEnergy = 0;
    RevivalAbilityData revivalAbility;  ///< Never filled: revivals do not survive a resume.
};

}  // namespace wk
