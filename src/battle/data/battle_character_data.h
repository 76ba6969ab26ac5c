#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/data/attack_attr.h"
#include "battle/data/condition.h"
#include "battle/skills/skill_id.h"
#include "config/enums/default_ids.h"
#include "engine/base/ordered_map.h"

namespace md {
class RoleInfo;
}

namespace wk {

/// Lets a fallen wall stand up again.
struct RevivalAbilityData {
    float chance = 0;
    float revivalsLeft = 0;
    float hpShare = 0;
    float dmgeRateAdd = 0;
    float invincibleTime = 0;
};

/// Effects that the better of two team-mates lends to their shared wall.
struct BattleSpecialCondition {
    RevivalAbilityData RevivalAbility;
};

/// The attribute changes that picked upgrades have made, kept so that a save can restore them.
struct BattleDynamic {
    struct Delta {
        SkillAttrDeltaId id{};
        SkillItemID skillItemID{};
        float value = 0;
    };

    /// Changes of the same attribute of the same item add up.
    void AddAttrDynamicDeltaStaticSaveData(SkillID skill, SkillAttrDeltaId id, SkillItemID item, float value);

    OrderedMap<SkillID, std::vector<Delta>> attrDynamicDeltaStaticSaveDict;
};

/// Who a participant is and what it brings along: the part of a combat record that a reset leaves alone.
struct BattleLoadout {
    struct ChanceMultiplier {
        float chance = 0;
        float multiplier = 0;
    };

    std::string uid;  ///< A mercenary carries its owner's.
    std::string name;
    std::string clanName;
    std::shared_ptr<const md::RoleInfo> roleInfo;
    int weaponId = kDefaultWeaponId;
    int weaponQuality = 1;
    int characterId = kDefaultHeroId;
    int characterStar = 1;
    int guardId = 90300101;
    int guardStarLv = 1;
    int mercenaryId = 0;
    int mercenaryQuality = 0;
    ChanceMultiplier dmageRateXRatio;
    /// Upgrades that a skill gets for free; the skill removes its entry once it has taken them.
    OrderedMap<SkillID, SharedConditions> addSkillBuffDict;
    std::vector<SkillID> combatSkillList;
    float combatEnergy = 0;
};

/// The combat record of one hero or mercenary. Rates and deltas are fractions unless said otherwise. The fields are
/// grouped by what they feed rather than kept in the order the save and the launcher list them; no code reads them in
/// order.
struct BattleCharacterData : BattleLoadout {
    using BattleDynamic = wk::BattleDynamic;

    struct HpVulnerability {
        float threshold = 0;  ///< Applies to targets that have at least this share of their HP.
        float add = 0;
    };
    struct OneShotKill {
        float killChance = 0;
        float bonusChance = 0;
        float bonusAdd = 0;
        float cooldown = 0;
        float lastKillTime = 0;  ///< Real time.
    };
    struct SendHome {
        float chance = 0;
        float cooldown = 0;
        float lastTime = 0;  ///< Real time.
    };
    struct DamageWave {
        float min = 1;
        float max = 1;
    };
    struct ReloadBonus {
        int shots = 0;
        float add = 0;
    };
    struct UpgradeReplacement {
        int removed = 0;
        int added = 0;
    };

    /// Lists the starting skills: the default one, or those of the save.
    void OnInit(const BattleSaveData* saveData);
    void OnUpdate();
    void OnDestroy();

    /// The attack value of a hit. Of the bonuses for the skill and for the attributes in the mask, the largest counts.
    int GetTotalAttackVal(int attackAttrs, SkillID skillID) const;
    float GetChipAttrDelta(int attackAttrs) const;
    std::string GetRankIconPath() const;
    const std::string& GetGuildName() const { return clanName; }

    int GetSkillLv(SkillID skill) const;
    /// Also applies the conditions of every level up to this one to the records of `playerUid`.
    void SetSkillLv(const std::string& playerUid, SkillID skill, int level);
    /// Also equips the skill, and applies the conditions of exactly this star level.
    void SetCombatSkillLv(const std::string& playerUid, SkillID skill, int stars);
    void OnHeroUnlockNewSkill(const SkillBase& skill);

    void AddSkillCondition(SkillID skill, const ConditionRow& row);
    /// Null when the skill has none.
    const SharedConditions* GetSkillCondition(SkillID skill) const;
    void AddGetSkillBuffCondition(SkillID skill, const ConditionRow& row);
    void AddAdditionAttriDamage(int attribute, float rate);
    void AddAttriDamage(int attribute, float rate);
    void AddTotalDmageRate(float rate) { TotalDmgAddRate += rate; }

    static int CombatSkillEnergyMaxLimit();
    bool IsCombatSkillEnergyFull() const;
    void AddCombatSkillEnergy(float amount);

    bool isHavePrivilegeMonthCard = false;
    int curLevel = 1;
    int curPassBattleLevel = 1;

    // Attack.
    int attackVal = 100;
    int criticalRate = 10;  ///< Percent.
    float criticalDmgeRatio = 1.25f;
    float hitRate = 0;
    DamageWave dmageWave;
    float TotalDmgAddRate = 0;
    OrderedMap<SkillID, int> skillAttackDict;
    OrderedMap<AttackAttr, int> attrAttackDict;
    OrderedMap<int, float> additionAttrisDmgDict;

    // Chips.
    int chipOriginalAttack = 0;
    float chipAttackFactor = 0;
    float chipDmgeDelta = 0;
    float chipSkillCDDelta = 0;
    float chipSkillMoveSpeedDelta = 0;
    int chipSkillPierceDelta = 0;
    OrderedMap<AttackAttr, float> chipAttrDeltaDict;

    // Skills.
    SkillID defaultSkill = SkillID::BraveShoot;
    std::vector<SkillID> initialSkills;
    OrderedMap<SkillID, int> skillLvDict;
    OrderedMap<SkillID, SharedConditions> skillConditionDict;
    std::vector<UpgradeReplacement> buffSkillReplaceList;
    /// The skill picks that are still owed to the player.
    int roundStartRemainSelectBuffSKillNum = 0;
    BattleDynamic battleDynamic;

    // What conditions grant.
    HpVulnerability monsHpRateVulnerability;
    float vulnerabilityWithBeforeFiveLevel = 0;
    float dmgeDeltaToEliteUp = 0;
    OneShotKill probabilityOneShotKill;
    OneShotKill probabilityOneShotKillV2;
    SendHome backMonsterToStartPosRate;
    float probabilityIgnoreResistDelta = 0;
    float addNewKillDmgeDelta = 0;  ///< For each skill beyond the first.
    float totalAddNewKillDmgeDelta = 0;
    bool isCritToMaxHpMons = false;
    float debuffDurationDelta = 0;
    ReloadBonus weapon_CompleteReloadDmgeDelta;
    BattleSpecialCondition battleSpecialCondition;
    float remainInvinceTime = 0;  ///< Seconds for which the wall takes no damage.

    // Statistics.
    double totalDmge = 0;
    OrderedMap<int, int64_t> attruibuteDmgDic;
};

/// The special conditions that a shared wall takes from both its players.
enum class SpecialMergeCondtionID { None = 0, AddRevivalAbility = 10058 };

/// The combat records of a battle. The launcher fills them before the battle starts.
class BattleCharacterDataMgr {
public:
    /// The local player's record, made on first use. It is found by the player's uid rather than kept as `_hero`.
    static CharacterDataPtr hero();
    /// Makes the record when the uid has none; null for an empty uid.
    static CharacterDataPtr GetBattleCharacterData(const std::string& uid);
    static CharacterDataPtr AddBattleCharacterData(const std::string& uid);
    /// The same for one of the owner's mercenaries.
    static CharacterDataPtr AddMercenaryBattleCharacterData(const std::string& ownerUid, int mercenaryId);
    static bool IsPlayerHavePrivilegeMonthCard();

    static void OnInit(const BattleSaveData* saveData);
    static void OnUpdate();
    static void OnDestroy();

    /// Lends the wall of `mergeData` what the local player's special conditions do better.
    static void HandleBattleSpecialCondition();
    static void DoMergeSpecialCondition(BattleSpecialCondition& merge, const BattleSpecialCondition& own,
                                        SpecialMergeCondtionID id);

    /// The record whose effects govern the shared wall.
    static inline CharacterDataPtr mergeData;
    static inline OrderedMap<std::string, CharacterDataPtr> playerDict;
    static inline OrderedMap<std::string, std::vector<CharacterDataPtr>> mercenaryDict;
};

}  // namespace wk
