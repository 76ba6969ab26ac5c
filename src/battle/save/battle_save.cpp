#include "battle/save/battle_save.h"

#include <exception>

#include "battle/actors/hero.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/mercenary.h"
#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/level/level_mgr.h"
#include "battle/round/boss_round.h"
#include "battle/round/challenge_round.h"
#include "battle/save/battle_save_data.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_data.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/res/res_config.h"
#include "core/text/text_codecs.h"
#include "engine/io/files.h"

namespace wk {
namespace {

/// A resume must not apply these again: their upgrades, damage rate and revivals are already used or saved.
constexpr int kSpentConditions[] = {10053, 10057, 10058};

void CaptureHero(BattleSaveData& save, const BattleCharacterData& hero) {
    save.isHavePrivilegeMonthCard = hero.isHavePrivilegeMonthCard;
    save.heroLevel = hero.curLevel;
    save.heroPassBattleLevel = hero.curPassBattleLevel;
    save.criticalRate = hero.criticalRate;
    save.attackVal = hero.attackVal;
    save.chipOriginalAttack = hero.chipOriginalAttack;
    save.chipAttackFactor = hero.chipAttackFactor;
    save.hitRate = hero.hitRate;
    save.criticalDmgeRatio = hero.criticalDmgeRatio;
    save.chipDmgeDelta = hero.chipDmgeDelta;
    save.chipSkillCDDelta = hero.chipSkillCDDelta;
    save.chipSkillMoveSpeedDelta = hero.chipSkillMoveSpeedDelta;
    save.chipSkillPierceDelta = hero.chipSkillPierceDelta;
    save.dmageWave = hero.dmageWave;
    save.roundStartRemainSelectBuffSKillNum = hero.roundStartRemainSelectBuffSKillNum;
    save.totalDmgAddRate = hero.TotalDmgAddRate;
    save.remainInvinceTime = hero.remainInvinceTime;
    save.skillLvVals = hero.skillLvDict;
    save.chipAttrDeltaVals = hero.chipAttrDeltaDict;
    for (const auto& [skill, rows] : hero.addSkillBuffDict) {
        for (const SharedCondition& row : rows) save.addSkillBuffDict[skill].push_back(*row);
    }
    save.attributeDamageStatMap = hero.attruibuteDmgDic;
    save.attrDynamicDeltaStaticSaveDtas = hero.battleDynamic.attrDynamicDeltaStaticSaveDict;
    save.characterId = hero.characterId;
    save.characterStar = hero.characterStar;
    save.weaponId = hero.weaponId;
    save.weaponQuality = hero.weaponQuality;
    save.guardId = hero.guardId;
    save.guardStarLv = hero.guardStarLv;
    save.combatEnergy = hero.combatEnergy;
}

void CaptureLaunch(BattleSaveData& save) {
    save.skillAttriVals = BattleLaunchState::skillAttriAdds;
    save.firstCompetitionDetail = BattleLaunchState::nowCompetitionRankDetail;
    save.conditionAddsVals = BattleLaunchState::conditionAddsVals;
    if (!save.conditionAddsVals) return;
    for (const int id : kSpentConditions) save.conditionAddsVals->erase(id);
}

void CaptureRound(BattleSaveData& save) {
    // The record being resumed holds the count, which spares a `_curBattleRoundResumeCount` copy of it.
    save.resumeCount = (BattleRound::curSavaData ? BattleRound::curSavaData->resumeCount : 0) + 1;
    save.shortPointKillDic = BattleRound::killMonsterDic;
    save.battleRoundTime = BattleRound::curRoundTime();
    save.battleMode = BattleMain::curBattleMode;
    save.battleRoundId = BattleRound::battleRoundId;
    save.levelNum = BattleSceneData::curLevelNum;
    save.levelData = *LevelMgr::curLevelData;
    save.wallData = BattleRound::mainPlayerMap->wallData.GetPlainData();
    // Only this battle's own challenge round is asked: one left from an earlier battle says nothing of this one.
    if (const auto* round = BattleRound::challengeRound()) save.isChallengeCanRevive = round->isCanRevive;
    if (const auto* round = BattleRound::guildBossRound()) save.guidBossTakesDmg = round->bossTakesDamage;
    if (const auto* round = BattleRound::worldBossRound()) save.worldBossTakesDmg = round->bossTakesDamage;
}

SkillSaveData CaptureSkill(const SkillBase& skill) {
    const SkillData& data = *skill.skillData;
    SkillSaveData saved{skill.skillID, {}, data.totalDmge, data.unlockTime, data.totalKilledMonsNum};
    for (const auto& upgrade : skill.skillBuffList) saved.buffSkillIds.push_back(upgrade->buffSkillID);
    return saved;
}

void CaptureActors(BattleSaveData& save) {
    for (const MonsterPtr& mons : MonsterMgr::GetMonsterList()) {
        // A monster killed this frame is still listed; saving it would bring it back on a resume.
        if (!mons->IsGone())
            save.monsterSaveDatas.push_back({mons->monsterId, mons->planePos, mons->isExtraMons, mons->hp});
    }
    save.heroBattleLv = PlayerMgr::mainPlayer->BattleLv;
    for (const auto& skill : PlayerMgr::mainPlayer->skillComp->skillList) {
        if (skill->isUnlock) save.skillSaveDatas.push_back(CaptureSkill(*skill));
    }
    for (const auto& mercenary : PlayerMgr::mercenaryList) {
        save.mercenaryIdList.push_back(mercenary->battleCharacterData->mercenaryId);
        save.mercenaryQualityList.push_back(mercenary->battleCharacterData->mercenaryQuality);
    }
}

}  // namespace

void BattleSave::GameEnterBackground() {
    if (BattleRound::isOver || BattleSceneData::isTrainning || !RulesOf(BattleMain::curBattleMode).saved) return;
    Log::LogInfo("存储战局状态");
    // Replaced in one step rather than deleted first (`DeleteFileSync`, then `WriteFileSync`): a write that fails
    // leaves the last good record in place.
    try {
        Files::WriteAtomic(ResConfig::BattleRoundSavePath(), Utils::AESEncryptString(ToJson(Capture()), ports::Uid()));
    } catch (const std::exception& error) {
        // The battle goes on without its record; the failure is an error of the game's log, under its switch.
        Log::LogError(error.what());
    }
}

// The platform's `DeleteFileSync`: a record that is not there is no error.
void BattleSave::DelBattleRoundSaveData() {
    Guarded([] { Files::Delete(ResConfig::BattleRoundSavePath()); });
}

BattleSaveData BattleSave::Capture() {
    if (!PlayerMgr::mainPlayer || !LevelMgr::curLevelData) throw Error("there is no battle to save");
    BattleSaveData save{
        .codeVersion = GameConst::CodeVersion, .resVersion = GameConst::ResVersion, .userId = ports::Uid()};
    CaptureHero(save, *PlayerMgr::mainPlayer->battleCharacterData);
    CaptureLaunch(save);
    CaptureRound(save);
    CaptureActors(save);
    return save;
}

}  // namespace wk
