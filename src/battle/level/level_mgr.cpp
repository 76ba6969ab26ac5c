#include "battle/level/level_mgr.h"

#include "battle/actors/hero.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/battle_screen.h"
#include "battle/level/level_builder.h"
#include "battle/round/bag_round.h"
#include "battle/save/battle_save_data.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"

namespace wk {
namespace {

// The reports go to `LobbyBattleLevelManager` (`SendUpdateCurBattleLvStage`, `SendUpdateChallengeBattleMiniLevel`,
// `SendUpdateCurBattleStageMonsterCreatInfo`) through the ports that the lobby binds: the battle core cannot see the
// lobby.

constexpr float kDefaultSpawnY = 10;

float RandomSpawnX() { return Random::Global().Range(LevelMgr::minMonsSpawnMapX, LevelMgr::maxMonsSpawnMapX); }

MonsterPtr SpawnOnSide(int monsterId, float x, const std::string& uid) {
    return MonsterMgr::SpawnMonster(monsterId, {x, LevelMgr::GetMonsSpawnPosY(uid), 0}, false, uid);
}

/// Spawns a monster that the total already counts; with two maps, one for each side. Returns the last.
MonsterPtr SpawnPlanned(LevelData& level, int monsterId, float x) {
    MonsterPtr mons;
    Guarded([&] {
        if (!BattleMain::IsMultiMapMode()) {
            mons = SpawnOnSide(monsterId, x, PlayerMgr::MainUid());
            return;
        }
        for (const auto& hero : PlayerMgr::heroList) mons = SpawnOnSide(monsterId, x, hero->GetPlayerUid());
    });
    // Nobody can kill a monster that never came.
    if (!mons) --level.monsTotalNum;
    return mons;
}

void SpawnDueMonsters(LevelData& level, float now) {
    StageData& stage = level.curStage();
    while (!stage.monsterPools.empty() && now >= stage.monsterPools.back().SpawnMonsterTime) {
        const int monsterId = stage.monsterPools.back().MonsterID;
        stage.monsterPools.pop_back();
        SpawnPlanned(level, monsterId, RandomSpawnX());
        ++stage.haveSpawnMonsNum;
        if (!std::exchange(stage.hasSendToServer, true)) ports::ReportStageStart(level.levelNum, stage.stageID, 0);
    }
}

void SpawnDueBoss(LevelData& level, float now) {
    if (level.bossPool.empty() || now < level.bossPool.back().spawnBossTime) return;
    const int monsterId = level.bossPool.back().monsId;
    level.bossPool.pop_back();
    const float x = BattleMain::curBattleMode == BattleMode::WorldBoss ? 0 : RandomSpawnX();
    if (const MonsterPtr boss = SpawnPlanned(level, monsterId, x)) EventDispatcher::Fire(kOnBossComing, *boss);
    ports::ReportStageStart(level.levelNum, level.curStage().stageID, monsterId);
}

std::shared_ptr<LevelData> Build(int levelNum, const LevelData* previous) {
    Log::EditorLog("开始第{0}关", levelNum);
    return std::make_shared<LevelData>(
        BuildLevel(BattleMain::curBattleMode, levelNum, BattleRound::curRoundTime(), previous));
}

/// The battle window is open (`UIManager::GetWindow`) and its skill choice (`GetPanel`) not showing, or in the bag
/// mode a stage is in play.
bool CanOfferLevelUp() {
    if (!BattleScreen::IsOpen()) return false;
    const BagRound* bag = BattleRound::bagRound();
    return bag ? bag->inPlay : !BattleScreen::IsShowingSkillOptions();
}

}  // namespace

// Nothing in the set-up waits, so it is a plain call: a bad row throws to the battle's set-up, which logs it.
void LevelMgr::OnInit(const BattleSaveData* saveData) {
    if (saveData) {
        OnInitFromSaveData(*saveData);
    } else {
        OnInitNormal();
    }

    if (BattleMain::curBattleMode == BattleMode::Challenge) {
        ports::ReportChallengeFloor(curLevelData->levelNum);
    } else {
        ports::ReportBattleLevel(curLevelData->levelNum, PlayerMgr::mainPlayer->BattleLv);
    }
}

// This and `OnInitNormal` are private: they are the two ways of `OnInit`, which reports the level once it is built.
void LevelMgr::OnInitFromSaveData(const BattleSaveData& saveData) {
    BattleSceneData::curLevelNum = saveData.levelNum;
    curLevelData = std::make_shared<LevelData>(saveData.levelData);
    Log::EditorLog("从存档中恢复{0}关", saveData.levelNum);
}

void LevelMgr::OnInitNormal() { curLevelData = Build(BattleSceneData::curLevelNum, nullptr); }

void LevelMgr::OnUpdate() {
    const std::shared_ptr<LevelData> level = curLevelData;
    if (!level) return;
    if (!BattleSceneData::isTrainning) RunSchedule(*level);
    if (BattleMain::IsHeroCanLvUp()) HandleHeroLvUpBattleLv();
    if (BattleMain::IsCanSpawnMonsWithSkill()) HandleMonserBeKilledToSpawnNew();
    if (BattleMain::curBattleMode == BattleMode::Challenge) {
        const bool isClear = MonsterMgr::GetMonsterList().empty();
        level->challengeNoMonsTimer = isClear ? level->challengeNoMonsTimer + TimeUtils::deltaTime : 0;
    }
}

void LevelMgr::OnDestroy() { curLevelData = nullptr; }

// The next floor is built as `OnInitNormal` builds a level, from the run's record, before the floor number moves on:
// a bad row then leaves the run on its floor instead of skipping one at each retry.
void LevelMgr::ChallengeUpLevel() {
    curLevelData = Build(BattleSceneData::curLevelNum + 1, curLevelData.get());
    ++BattleSceneData::curLevelNum;
    ports::ReportChallengeFloor(curLevelData->levelNum);
    EventDispatcher::Fire(kOnChallengeUpLevel);
}

void LevelMgr::HandleMonsKilled(Monster& mons) {
    const std::shared_ptr<LevelData> level = curLevelData;
    // Monsters that die in the tear-down die after the level has gone.
    if (!level) return;
    ++level->killedMonsNum;

    const bool allKindsCount = IsRaid(BattleMain::curBattleMode) || BattleMain::curBattleMode == BattleMode::GuildPVP;
    if (!mons.isExtraMons && (allKindsCount || mons.monsType <= MonsterType::Common)) {
        ++level->curLvKilledNum;
        if (allKindsCount) ++level->curSpawnKilledNum;
        if (!BattleSceneData::isTrainning && BattleMain::IsHeroCanLvUp()) HandleHeroLvUpBattleLv();
    }
    // Only a side with a map has a wall to tell of the kill.
    if (MapObj* map = BattleRound::GetMapObj(mons.ownPlayerUid)) map->OnKilledMons(mons);
}

// No `isExtraMons` argument: every monster spawned here is an extra one, whatever a caller would say.
MonsterPtr LevelMgr::SpawnExtraMonster(int monsterID, Vec3 pos, const std::string& uid) {
    // A buff or a debug button with no level running has no total to add to.
    if (!curLevelData) return nullptr;
    MonsterPtr mons = MonsterMgr::SpawnMonster(monsterID, pos, true, uid);
    // Counted only once it came, or the level could never be cleared.
    if (mons) ++curLevelData->monsTotalNum;
    return mons;
}

float LevelMgr::GetMonsSpawnPosY(const std::string& uid) {
    const MapObj* map = BattleRound::GetMapObj(uid);
    return map ? map->monsSpawnMapY : kDefaultSpawnY;
}

const WaveMonsterAttributeData* LevelMgr::GetCurWaveMonsterAttributeData() {
    return curLevelData ? FindValue(curLevelData->WaveAttributeConfigDic, curLevelData->curStageNum) : nullptr;
}

const WaveMonsterAttributeData* LevelMgr::GetCurBossMonsterAttributeData(int monsterId) {
    return curLevelData ? FindValue(curLevelData->BossAttributeConfigList, monsterId) : nullptr;
}

void LevelMgr::RunSchedule(LevelData& level) {
    const float now = BattleRound::curRoundTime();
    SpawnDueMonsters(level, now);
    if (now >= level.curStage().spawnMonsterOverTime()) level.NextStage();
    SpawnDueBoss(level, now);
}

void LevelMgr::HandleHeroLvUpBattleLv() {
    // Outside a battle there is no level to count kills in.
    if (!curLevelData) return;
    const Hero& hero = *PlayerMgr::mainPlayer;
    if (curLevelData->curLvKilledNum < curLevelData->lvUpNeedKilledNum || hero.BattleLv >= hero.MaxBattleLv()) return;
    if (CanOfferLevelUp()) EventDispatcher::Fire(kNeedHeroBattleLvUp, &OnBattleLvUpConfirmed);
}

void LevelMgr::OnBattleLvUpConfirmed() {
    const std::shared_ptr<LevelData> level = curLevelData;
    // A choice made after the battle has ended has no hero left to raise.
    if (!level) return;
    Hero& hero = *PlayerMgr::mainPlayer;
    hero.OnHeroBattleLvUp();
    // The level's own `OnHeroBattleLvUp`: surplus kills carry over to the next rise.
    if (hero.BattleLv <= std::ssize(level->killedMonsLvMap)) {
        level->curLvKilledNum -= level->lvUpNeedKilledNum;
        level->lvUpNeedKilledNum = level->killedMonsLvMap.at(hero.BattleLv - 1);
    } else {
        level->curLvKilledNum = level->lvUpNeedKilledNum = 0;
    }
    EventDispatcher::Fire(kHeroBattleLvUp);
    BattleRound::ResumeIfPaused();
    ports::ReportBattleLevel(level->levelNum, hero.BattleLv);
}

void LevelMgr::HandleMonserBeKilledToSpawnNew() {
    const std::shared_ptr<LevelData> level = curLevelData;
    // Outside a battle there is no level to count kills in.
    if (!level || level->bossWithKillNumPool.empty()) return;
    const BossDataWithKillNum next = level->bossWithKillNumPool.back();
    if (level->curSpawnKilledNum < next.needKillNum) return;
    level->bossWithKillNumPool.pop_back();
    const MonsterPtr mons = SpawnPlanned(*level, next.monsterId, RandomSpawnX());
    if (mons && mons->IsBoss()) EventDispatcher::Fire(kOnBossComing, *mons);
    // Surplus kills count towards the next boss.
    level->curSpawnKilledNum -= next.needKillNum;
}

}  // namespace wk
