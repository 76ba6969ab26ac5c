/*
 * Sorts each condition row by its id, element 0, and adds its effect to the player's records. A
 * row may be attached to the skill it names, change the combat record, or go to the wall record;
 * id 10009 does the first two. Ids that no step knows change nothing. Most numbers accumulate over
 * rows, so applying the same rows twice doubles them. Wall rows other than 20001 are only stored
 * here and take effect in the wall record's OnInit, so parsing has to come first.
 */
#include "battle/data/battle_condition_parser.h"

#include <algorithm>

#include "battle/data/battle_character_data.h"
#include "battle/data/wall_data.h"
#include "core/log/log.h"
#include "engine/base/error.h"
#include "engine/base/math.h"

namespace wk {
namespace {

/// A run of condition ids that a skill interprets itself, and the position at which such a row names the skill.
struct SkillConditions {
    int first;
    // Inclusive, so a single id has the same first and last.
    int last;
    // Counts from the id at 0: a 30003 row holds its skill in element 3, after two other
    // parameters.
    int skillAt = 1;
};

constexpr SkillConditions kSkillConditions[] = {
    {10002, 10002},    {10004, 10004}, {10006, 10006}, {10009, 10009}, {10013, 10013}, {10020, 10028},
    {10030, 10032},    {10034, 10035}, {10055, 10056}, {10059, 10061}, {20010, 20010}, {30003, 30003, 3},
    {30005, 30005, 2}, {30006, 30010}, {40001, 40003}, {40005, 40009},
};

SkillID SkillAt(const ConditionRow& row, int index) { return static_cast<SkillID>(Truncate(row[index])); }

void AttachToSkill(BattleCharacterData& data, int id, const ConditionRow& row) {
    for (const SkillConditions& run : kSkillConditions) {
        if (id >= run.first && id <= run.last) data.AddSkillCondition(SkillAt(row, run.skillAt), row);
    }
}

// Chances and the bonus add up, but the cooldown is the newest row's: chances 0.1 and 0.2 with
// cooldowns 5 and 3 give 0.3 and 3. The omitted last member puts lastKillTime back to 0.
void AddOneShotKill(BattleCharacterData::OneShotKill& kill, const ConditionRow& row) {
    kill = {kill.killChance + row[1], kill.bonusChance + row[2], kill.bonusAdd + row[3], row[4]};
}

void AddRevival(RevivalAbilityData& r, const ConditionRow& row) {
    r = {r.chance + row[1], r.revivalsLeft + row[2], r.hpShare + row[3], r.dmgeRateAdd + row[4],
         r.invincibleTime + row[5]};
}

// Keeps the list free of duplicates when several rows grant the same skill.
void AddInitialSkill(BattleCharacterData& data, SkillID skill) {
    if (std::ranges::count(data.initialSkills, skill) == 0) data.initialSkills.push_back(skill);
}

void ApplyToCharacter(BattleCharacterData& data, int id, const ConditionRow& row) {
    auto& healthy = data.monsHpRateVulnerability;
    auto& sendHome = data.backMonsterToStartPosRate;
    // clang-format off
  switch (id) {
    case 10003: data.AddAttriDamage(Truncate(row[1]), row[2]); break;
    case 10005: data.buffSkillReplaceList.push_back({Truncate(row[1]), Truncate(row[2])}); break;
    case 10009: AddInitialSkill(data, SkillAt(row, 1)); break;
    case 10010: healthy = {healthy.threshold + row[1], healthy.add + row[2]}; break;
    case 10011: data.vulnerabilityWithBeforeFiveLevel += row[1]; break;
    case 10012: data.dmgeDeltaToEliteUp += row[1]; break;
    case 10014: AddOneShotKill(data.probabilityOneShotKill, row); break;
    case 10015: data.probabilityIgnoreResistDelta += row[1]; break;
    case 10016: data.addNewKillDmgeDelta += row[1]; break;
    case 10018: data.isCritToMaxHpMons = true; break;
    case 10019: data.debuffDurationDelta += row[1]; break;
    case 10036: AddOneShotKill(data.probabilityOneShotKillV2, row); break;
    // As with the one-shot kill, the newest cooldown replaces the old one and lastTime returns to
    // 0.
    case 10037: sendHome = {sendHome.chance + row[1], row[2]}; break;
    case 10050: data.AddAdditionAttriDamage(Truncate(row[1]), row[2]); break;
    case 10051: data.attrAttackDict[static_cast<AttackAttr>(Truncate(row[1]))] += Truncate(row[2]); break;
    case 10052: data.skillAttackDict[SkillAt(row, 1)] += Truncate(row[2]); break;
    case 10053: data.AddGetSkillBuffCondition(SkillAt(row, 1), row); break;
    // Replaces the pair instead of adding to it, so the last such row wins.
    case 10054: data.dmageRateXRatio = {row[1], row[2]}; break;
    case 10057: data.TotalDmgAddRate += row[1]; break;
    case 10058: AddRevival(data.battleSpecialCondition.RevivalAbility, row); break;
    case 30002: data.weapon_CompleteReloadDmgeDelta = {Truncate(row[1]), row[2]}; break;
    case 40004: ++data.roundStartRemainSelectBuffSKillNum; break;
    // This id is outside the runs above because its row goes to a fixed skill.
    case 40010: data.AddSkillCondition(SkillID::BraveShoot, row); break;
    default: break;
  }
    // clang-format on
}

void ApplyToWall(BattleWallData& wall, int id, const ConditionRow& row) {
    if (id == 20001) {
        // For {20001, 500, -20} the wall gains 500 HP and each hit loses 20. Reading element 2
        // first means that a row without it changes neither number.
        wall.wallHPReduce += Truncate(row[2]);
        wall.wallHPDelta += Truncate(row[1]);
    } else if ((id >= 20002 && id <= 20009) || id == 30004) {
        wall.AddCondition(id, row);
    }
}

}  // namespace

void BattleConditionParser::Parser(const std::string& uid, std::span<const ConditionRow> rows,
                                   std::span<const int> skipList) {
    // An empty uid has no record, and the dereferences below rely on one. This error reaches the
    // caller, as it is thrown outside Guarded.
    if (uid.empty() && !rows.empty()) throw Error("battle conditions for a player without a uid");
    for (const ConditionRow& row : rows) {
        if (row.IsNull()) {
            Log::LogError("有条件为Null");
            continue;
        }
        // A row too short for its id is logged, and the rows after it still apply, as after a null one.
        Guarded([&] {
            const int id = Truncate(row[0]);
            if (std::ranges::count(skipList, id) > 0) return;
            BattleCharacterData& data = *BattleCharacterDataMgr::GetBattleCharacterData(uid);
            AttachToSkill(data, id, row);
            ApplyToCharacter(data, id, row);
            ApplyToWall(*BattleWallDataMgr::GetBattleWallData(uid), id, row);
        });
    }
}

}  // namespace wk
