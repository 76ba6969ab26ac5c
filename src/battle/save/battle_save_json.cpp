// The JSON form of the save record. Keys are the field names; a tuple is an object keyed "Item1", "Item2" and so on.

#include <nlohmann/json.hpp>

#include "battle/save/battle_save.h"
#include "battle/save/battle_save_data.h"
#include "core/format.h"

namespace wk {
namespace {

using Json = nlohmann::ordered_json;

// Makes one {key, value} pair and expects the parameter to be called `from`. The key is the
// member's own spelling, so renaming a member also changes the file format. The library turns a
// braced list into an object only if each element is such a pair starting with a string; a single
// other element would make the whole list an array.
#define FIELD(name) {#name, Of(from.name)}

/// Overloads as members, so that they find each other in any order.
struct Writer {
    // Takes integers, bools, doubles and enums. The constraint keeps classes out, so they must
    // have an overload of their own, and a float prefers the plain overload below.
    template <class T>
        requires std::is_scalar_v<T>
    static Json Of(T value) {
        return value;
    }
    /// With the digits of a float: 0.1, not 0.10000000149.
    static Json Of(float value) { return ParseDouble(fmt::format("{}", value)).value_or(value); }
    static Json Of(const std::string& text) { return text; }

    template <class T>
    static Json Of(const std::optional<T>& value) {
        // An empty optional becomes null, and its key stays in the file.
        return value ? Of(*value) : Json();
    }
    template <class T>
    static Json Of(const std::vector<T>& list) {
        // Started as an array so that an empty list is written as [] and not as null.
        Json json = Json::array();
        for (const T& element : list) json.push_back(Of(element));
        return json;
    }
    template <class Key, class Value>
    static Json Of(const OrderedMap<Key, Value>& map) {
        // Started as an object so that an empty map is written as {} and not as null.
        Json json = Json::object();
        // JSON keys must be text, so the key 7 becomes "7".
        for (const auto& [key, value] : map) json[fmt::format("{}", key)] = Of(value);
        return json;
    }
    template <class... T>
    static Json Tuple(const T&... items) {
        Json json;
        // The comma fold below runs from left to right, so the numbers follow the order of the
        // arguments: Tuple(1.5, 2) gives {"Item1": 1.5, "Item2": 2}.
        int number = 0;
        ((json[fmt::format("Item{}", ++number)] = Of(items)), ...);
        return json;
    }

    // In these tuples only the position tells what a value is, so swapping two arguments changes
    // the meaning of the file without any error.
    static Json Of(Vec3 v) { return Tuple(v.x, v.y, v.z); }
    static Json Of(const BattleCharacterData::DamageWave& wave) { return Tuple(wave.min, wave.max); }
    static Json Of(const BattleDynamic::Delta& delta) { return Tuple(delta.id, delta.skillItemID, delta.value); }
    static Json Of(const WallModifiers::KillHealing& rule) { return Tuple(rule.kills, rule.hp); }
    static Json Of(const RevivalAbilityData& r) {
        return Tuple(r.chance, r.revivalsLeft, r.hpShare, r.dmgeRateAdd, r.invincibleTime);
    }

    // clang-format off
  static Json Of(const MonsSpawnTuple& from) { return {FIELD(MonsterID), FIELD(SpawnMonsterTime)}; }
  static Json Of(const BossData& from) { return {FIELD(spawnBossTime), FIELD(monsId)}; }
  // The monster's key is `monsterId` here but `monsId` in the timed boss above.
  static Json Of(const BossDataWithKillNum& from) { return {FIELD(needKillNum), FIELD(monsterId)}; }
  static Json Of(const WaveMonsterAttributeData& from) { return {FIELD(wave), FIELD(hpRate), FIELD(attackRate)}; }
  static Json Of(const ChallengeMonsterCondition& from) { return {FIELD(ConditionID), FIELD(Lv)}; }
  // `pos` goes through the Vec3 overload and is written as an object with Item1 to Item3.
  static Json Of(const MonsterSaveData& from) { return {FIELD(monsterId), FIELD(pos), FIELD(isExtraMons), FIELD(hp)}; }

  static Json Of(const SkillSaveData& from) {
    // Unlike other lists, an empty list of upgrades is written as null. The three statistics share
    // one tuple: damage, unlock time, kills.
    return {FIELD(skillID),
            {"buffSkillIds", from.buffSkillIds.empty() ? Json() : Of(from.buffSkillIds)},
            {"dynamicDataTuple", Tuple(from.totalDmge, from.unlockTime, from.totalKilledMonsNum)}};
  }

  static Json Of(const StageData& from) {
    return {FIELD(spawnMonsterTime), FIELD(spawnMonsterDuration), FIELD(monsterDict), FIELD(monsterPools),
            FIELD(haveSpawnMonsNum), FIELD(isRefreshOptionSkills), FIELD(hasSendToServer), FIELD(stageID)};
  }

  static Json Of(const LevelData& from) {
    // `curStage` is a method, so its pair is written out by hand; FIELD would put the parentheses
    // into the key.
    return {FIELD(levelNum), FIELD(attackAddRate), FIELD(hpAddRate), FIELD(curStageNum),
            {"curStage", Of(from.curStage())}, FIELD(stages), FIELD(bossPool), FIELD(bossWithKillNumPool),
            FIELD(monsTotalNum), FIELD(killedMonsNum), FIELD(killedMonsLvMap), FIELD(lvUpNeedKilledNum),
            FIELD(curLvKilledNum), FIELD(curSpawnKilledNum), FIELD(challengeMonsterConditions),
            FIELD(spawnChallengeCode), FIELD(challengeLevelNum), FIELD(isNeedShowChallengeLevelInfo),
            FIELD(challengeCurLevelSpawnMonsID), FIELD(challengeNoMonsTimer),
            FIELD(challengeRemainSelectBuffSkillNum), FIELD(timeLimit), FIELD(hasWatchADRefreshOptionSkills),
            FIELD(WaveAttributeConfigDic), FIELD(BossAttributeConfigList)};
  }

  // Takes the plain copy that `CaptureRound` gets from `GetPlainData`, not the live wall.
  static Json Of(const WallDataPlain& from) {
    return {FIELD(uid), FIELD(wallId), FIELD(wallLv), FIELD(maxWallHp), FIELD(wallHp), FIELD(initMaxWallHp),
            FIELD(maxWallShield), FIELD(wallShield), FIELD(immuneReflectList), FIELD(nearWallAddDmge),
            FIELD(nearWallAddDmgeDist), FIELD(wallHPReducePercent), FIELD(wallProbabilityImmune),
            FIELD(wallRecoverHpKillMonsList), FIELD(wallRecoverHpLvUp), FIELD(wallRecoverHpKillBoss),
            FIELD(wallReflectPercentDmge)};
  }

  static Json Of(const md::CompetitionRankDetail& from) {
    // The message's own map type has no overload here, so its entries are copied into an
    // OrderedMap first. The keys are spelled out because the getters are all lower case.
    OrderedMap<int, int64_t> stats;
    for (const auto& entry : from.statvaluemap()) stats[entry.key()] = entry.value();
    return {{"RankIdx", from.rankidx()}, {"Score", from.score()}, {"IsOpen", from.isopen()},
            {"LevelRate", Of(from.levelrate())}, {"EnergyRate", from.energyrate()}, {"StatValueMap", Of(stats)},
            {"ChangeScore", from.changescore()}, {"SeasonId", from.seasonid()},
            {"ChildShortSeasonId", from.childshortseasonid()}, {"Type", from.type()},
            {"BeforeRankIdx", from.beforerankidx()}};
  }

  // The ordered JSON type keeps this order in the file. The list is explicit: a member added to
  // the struct is not saved until it is named here as well. `revivalAbility` is written with its
  // default values, as `Capture` does not fill it.
  static Json Of(const BattleSaveData& from) {
    return {FIELD(codeVersion), FIELD(resVersion), FIELD(userId), FIELD(resumeCount),
            FIELD(isHavePrivilegeMonthCard), FIELD(isChallengeCanRevive), FIELD(heroLevel),
            FIELD(heroPassBattleLevel), FIELD(criticalRate), FIELD(attackVal), FIELD(chipOriginalAttack),
            FIELD(chipAttackFactor), FIELD(hitRate), FIELD(criticalDmgeRatio), FIELD(chipDmgeDelta),
            FIELD(chipSkillCDDelta), FIELD(chipSkillMoveSpeedDelta), FIELD(chipSkillPierceDelta), FIELD(dmageWave),
            FIELD(roundStartRemainSelectBuffSKillNum), FIELD(totalDmgAddRate), FIELD(remainInvinceTime),
            FIELD(skillLvVals), FIELD(chipAttrDeltaVals), FIELD(skillAttriVals), FIELD(conditionAddsVals),
            FIELD(addSkillBuffDict), FIELD(shortPointKillDic), FIELD(attributeDamageStatMap),
            FIELD(firstCompetitionDetail), FIELD(attrDynamicDeltaStaticSaveDtas), FIELD(battleRoundTime),
            FIELD(battleMode), FIELD(battleRoundId), FIELD(levelNum), FIELD(levelData), FIELD(monsterSaveDatas),
            FIELD(guidBossTakesDmg), FIELD(worldBossTakesDmg), FIELD(skillSaveDatas), FIELD(heroBattleLv),
            FIELD(characterId), FIELD(characterStar), FIELD(weaponId), FIELD(weaponQuality), FIELD(guardId),
            FIELD(guardStarLv), FIELD(mercenaryIdList), FIELD(mercenaryQualityList), FIELD(wallData),
            FIELD(combatEnergy), FIELD(revivalAbility)};
  }
    // clang-format on
};

#undef FIELD

}  // namespace

// Written without line breaks or indentation. The library throws on text that is not valid UTF-8;
// `GameEnterBackground` makes this call inside its try block, so such a failure is logged and the
// previous record stays.
std::string BattleSave::ToJson(const BattleSaveData& data) { return Writer::Of(data).dump(); }

}  // namespace wk
