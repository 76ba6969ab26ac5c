// From a battle's save back to the player's combat record.

#include "battle/battle_scene_data.h"
#include "battle/data/battle_condition_parser.h"
#include "battle/save/battle_save_data.h"
#include "battle/skills/battle_skill_cfg.h"
#include "battle/skills/skill_comp.h"
#include "growth/guards/lobby_guard_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/launch/battle_setup.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;

// Zero stands for "not saved": OrDefault(0, 1) gives 1, while OrDefault(3, 1) gives 3. A field
// whose real value may be 0 must not go through here, or that 0 would be replaced.
int OrDefault(int saved, int fallback) { return saved != 0 ? saved : fallback; }

// Overwrites fields one by one. A character, weapon or guard id of 0 falls back to the lobby's
// default and a guard star level of 0 becomes 1, but `characterStar` and `weaponQuality` are
// copied as they are, so a 0 there stays 0.
void RestoreNumbers(const BattleSaveData& save, BattleCharacterData& record) {
    record.isHavePrivilegeMonthCard = save.isHavePrivilegeMonthCard;
    record.curLevel = save.heroLevel;
    record.curPassBattleLevel = save.heroPassBattleLevel;
    record.chipOriginalAttack = save.chipOriginalAttack;
    record.chipAttackFactor = save.chipAttackFactor;
    record.attackVal = save.attackVal;
    record.criticalRate = save.criticalRate;
    record.criticalDmgeRatio = save.criticalDmgeRatio;
    record.chipDmgeDelta = save.chipDmgeDelta;
    record.chipSkillCDDelta = save.chipSkillCDDelta;
    record.chipSkillMoveSpeedDelta = save.chipSkillMoveSpeedDelta;
    record.chipSkillPierceDelta = save.chipSkillPierceDelta;
    record.dmageWave = save.dmageWave;
    record.hitRate = save.hitRate;
    record.TotalDmgAddRate = save.totalDmgAddRate;
    record.battleSpecialCondition.RevivalAbility = save.revivalAbility;
    record.remainInvinceTime = save.remainInvinceTime;

    record.characterId = OrDefault(save.characterId, LobbyRoleManager::DefaultRole());
    record.characterStar = save.characterStar;
    record.weaponId = OrDefault(save.weaponId, LobbyGunManager::DefaultWeapon);
    record.weaponQuality = save.weaponQuality;
    record.guardId = OrDefault(save.guardId, LobbyGuardManager::DefaultGuard());
    record.guardStarLv = OrDefault(save.guardStarLv, 1);
}

// The first pass goes by the config table and not by the save, so a skill that the save does not
// list is written too and keeps no level from before. The second pass goes by the save and sends
// the combat skills through their own setter.
void RestoreSkills(const BattleSaveData& save, BattleCharacterData& record) {
    for (const SkillBaseCfg& row : BattleSkillCfg::SkillBaseCfgs) {
        const auto skill = static_cast<SkillID>(row.ID);
        record.SetSkillLv(record.uid, skill, ValueOr(save.skillLvVals, skill));
    }
    for (const auto& [skill, level] : save.skillLvVals) {
        if (SkillComp::CheckIsCombatSkill(skill)) record.SetCombatSkillLv(record.uid, skill, level);
    }
}

// `kept` is one of the launcher's static maps. A save without the map leaves it untouched; one
// with the map replaces it whole, and the rows of each key are then parsed for `uid`. Two saved
// keys make two calls of the parser.
template <class RowsByKey>
void RestoreConditions(const std::optional<RowsByKey>& saved, std::optional<RowsByKey>& kept, const std::string& uid) {
    if (!saved) return;
    kept = saved;
    for (const auto& [key, rows] : *saved) BattleConditionParser::Parser(uid, rows);
}

void Restore(const BattleSaveData& save) {
    const CharacterDataPtr record =
        BattleCharacterDataMgr::GetBattleCharacterData(LobbyPlayerDataManager::Instance().Uid());
    // Checked before the first write, so this failure leaves no field changed.
    if (!record) throw Error("a battle cannot be resumed before login");
    RestoreNumbers(save, *record);
    RestoreSkills(save, *record);
    record->combatEnergy = save.combatEnergy;
    record->attruibuteDmgDic = save.attributeDamageStatMap;
    for (const auto& [attribute, rate] : save.chipAttrDeltaVals) record->AddAttriDamage(ToInt(attribute), rate);
    RestoreConditions(save.skillAttriVals, Launcher::skillAttriAdds, record->uid);
    RestoreConditions(save.conditionAddsVals, Launcher::conditionAddsVals, record->uid);
    // The conditions above grant these upgrades again; the save knows which of them are still owed.
    record->addSkillBuffDict.clear();
    for (const auto& [skill, rows] : save.addSkillBuffDict) {
        for (const ConditionRow& row : rows) record->AddGetSkillBuffCondition(skill, row);
    }
    // A save without the detail leaves the launcher's present value in place.
    if (save.firstCompetitionDetail) Launcher::nowCompetitionRankDetail = save.firstCompetitionDetail;
    record->roundStartRemainSelectBuffSKillNum = save.roundStartRemainSelectBuffSKillNum;
    // StartBattle takes no level, so the number has to be set before it is called.
    BattleSceneData::curLevelNum = save.levelNum;
    // The two lists run in parallel: quality i belongs to id i. This comes after RestoreNumbers
    // because a mercenary's attack is a share of its owner's, which must be restored by then.
    for (size_t i = 0; i < save.mercenaryIdList.size(); ++i) {
        AddMercenaryRecord(*record, save.mercenaryIdList[i], save.mercenaryQualityList.at(i));
    }
}

}  // namespace

Task<> Launcher::StartBattleLevelFromSaveData(std::shared_ptr<const BattleSaveData> saveData) {
    try {
        Restore(*saveData);
    } catch (...) {
        // A half-restored record would otherwise carry into the next battle's set-up.
        AbandonLaunch();
        // Thrown on to whoever awaits the task, so StartBattle below is not reached with a record
        // that failed to restore.
        throw;
    }
    // Outside the try, since StartBattle abandons the launch itself when it fails.
    co_await StartBattle(saveData->battleMode, saveData->battleRoundId, saveData);
}

}  // namespace wk
