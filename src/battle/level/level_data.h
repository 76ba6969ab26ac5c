#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/ordered_map.h"

// All times are seconds on the round clock. The records are LevelMgr's (LevelMgr::MonsSpawnTuple, LevelMgr::BossData).
namespace wk {

/// One planned spawn.
struct MonsSpawnTuple {
    int MonsterID = 0;
    float SpawnMonsterTime = 0;
};

/// One wave.
struct StageData {
    float spawnMonsterOverTime() const { return spawnMonsterTime + spawnMonsterDuration; }

    float spawnMonsterTime = 0;
    float spawnMonsterDuration = 0;
    OrderedMap<int, int> monsterDict;          ///< Counts by monster id.
    std::vector<MonsSpawnTuple> monsterPools;  ///< Still to come, the next one last.
    int haveSpawnMonsNum = 0;
    bool isRefreshOptionSkills = false;
    bool hasSendToServer = false;
    int stageID = 0;
};

/// A boss that comes at a set time.
struct BossData {
    float spawnBossTime = 0;
    int monsId = 0;
};

/// A boss that comes after a number of kills.
struct BossDataWithKillNum {
    int needKillNum = 0;
    int monsterId = 0;
};

/// Whole percents on top of the level's scales.
struct WaveMonsterAttributeData {
    int wave = 0;
    int hpRate = 0;
    int attackRate = 0;
};

/// A row of `ChallengeModeEntry` that strengthens the monsters, and its level.
struct ChallengeMonsterCondition {
    int ConditionID = 0;
    int Lv = 0;
};

/// The special monster that ends some challenge floors.
enum class ChallengeSpawn : uint8_t { None, Due, Spawned };

/// The running level: what is still to come, and what has been killed. The fields are grouped by what they serve; the
/// save writes its keys in its own fixed order, and no code reads them in order.
struct LevelData {
    StageData& curStage() { return stages.at(curStageNum - 1); }
    const StageData& curStage() const { return stages.at(curStageNum - 1); }
    /// False on the last stage, which stays current.
    bool NextStage() {
        if (curStageNum >= static_cast<int>(stages.size())) return false;
        ++curStageNum;
        return true;
    }

    int levelNum = 0;
    float attackAddRate = 0;  ///< Scales monster damage; 1 leaves it alone.
    float hpAddRate = 0;
    int timeLimit = 0;  ///< 0 for none.

    int curStageNum = 0;  ///< From 1.
    std::vector<StageData> stages;
    std::vector<BossData> bossPool;                                     ///< The next one last.
    std::vector<BossDataWithKillNum> bossWithKillNumPool;               ///< The next one last.
    OrderedMap<int, WaveMonsterAttributeData> WaveAttributeConfigDic;   ///< By stage number.
    OrderedMap<int, WaveMonsterAttributeData> BossAttributeConfigList;  ///< By monster id.

    int monsTotalNum = 0;
    int killedMonsNum = 0;
    std::vector<int> killedMonsLvMap;  ///< Entry L - 1 is the kills needed to rise from battle level L.
    int lvUpNeedKilledNum = 0;
    int curLvKilledNum = 0;
    int curSpawnKilledNum = 0;  ///< Towards the next boss by kills.
    bool hasWatchADRefreshOptionSkills = false;

    // Challenge floors; the world boss uses the conditions too.
    std::vector<ChallengeMonsterCondition> challengeMonsterConditions;
    ChallengeSpawn spawnChallengeCode = ChallengeSpawn::None;
    int challengeLevelNum = 0;  ///< Floors climbed in this run.
    bool isNeedShowChallengeLevelInfo = false;
    int challengeCurLevelSpawnMonsID = 0;  ///< The `ChallengeMonsterConfig` row drawn for this floor.
    float challengeNoMonsTimer = 0;
    int challengeRemainSelectBuffSkillNum = 0;
};

}  // namespace wk
