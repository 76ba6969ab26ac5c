#pragma once

#include <memory>
#include <string>

#include "battle/battle_fwd.h"
#include "battle/level/level_data.h"
#include "engine/base/math.h"

namespace wk {

/// Runs the level: spawns its waves and bosses on time, and counts kills towards the hero's battle levels.
class LevelMgr {
public:
    using LevelData = wk::LevelData;
    using StageData = wk::StageData;
    using WaveMonsterAttributeData = wk::WaveMonsterAttributeData;
    using ChallengeMonsterCondition = wk::ChallengeMonsterCondition;

    static constexpr float minMapX = -5;
    static constexpr float maxMapX = 5;
    static constexpr float mapWidth = maxMapX - minMapX;
    static constexpr float minMonsSpawnMapX = -4.8f;
    static constexpr float maxMonsSpawnMapX = 4.8f;
    static constexpr Vec3 leftWallPos{minMapX, -7, 0};
    static constexpr Vec3 rightWallPos{maxMapX, -7, 0};

    /// Builds the level from its table rows or from the save, and reports its start. Throws on a bad row.
    static void OnInit(const BattleSaveData* saveData);
    static void OnUpdate();
    static void OnDestroy();

    /// Moves a challenge run to its next floor, with a new `curLevelData`.
    static void ChallengeUpLevel();
    static void HandleMonsKilled(Monster& mons);
    /// Spawns a monster outside the plan: it must be killed, but counts towards no battle level. Null when it fails.
    static MonsterPtr SpawnExtraMonster(int monsterID, Vec3 pos, const std::string& uid);

    static float GetMonsSpawnPosY(const std::string& uid);
    /// Offers a battle-level rise when enough kills have come and the skill choice is free to show.
    static void HandleHeroLvUpBattleLv();
    /// In the guild war: spawns the next boss that kills have earned, one a frame.
    static void HandleMonserBeKilledToSpawnNew();
    /// The bonuses of the current stage and of a boss; null for none.
    static const WaveMonsterAttributeData* GetCurWaveMonsterAttributeData();
    static const WaveMonsterAttributeData* GetCurBossMonsterAttributeData(int monsterId);

    /// Null outside a battle.
    static inline std::shared_ptr<LevelData> curLevelData;

private:
    static void OnInitFromSaveData(const BattleSaveData& saveData);
    /// Builds the level of the current mode from the tables.
    static void OnInitNormal();
    static void RunSchedule(LevelData& level);
    static void OnBattleLvUpConfirmed();
};

}  // namespace wk
