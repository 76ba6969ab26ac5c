/*
 * Holds what each player and mercenary brings to a battle and gathers during it: attack bonuses,
 * skill levels, conditions and combat energy. `BattleCharacterDataMgr` makes a player's record on
 * the first lookup, so asking for one can add it to `playerDict`. Its `OnInit` prepares the
 * records and then chooses `mergeData`, the record the wall goes by, which may borrow a revival
 * ability from the local player. Setting a skill's level passes config rows to
 * `BattleConditionParser` under the player's uid. `OnDestroy` resets the records before it lets
 * them go.
 */
#include "battle/data/battle_character_data.h"

#include <algorithm>

#include "battle/actors/player.h"
#include "battle/battle_events.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/data/battle_condition_parser.h"
#include "battle/save/battle_save_data.h"
#include "battle/skills/skill_base.h"
#include "config/tables/battle_config.h"
#include "config/tables/battle_skill_level.h"
#include "config/tables/skill_level.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/util/time_utils.h"
#include "proto/player/db_user.pb.h"

namespace wk {
namespace {

constexpr int kCombatEnergyRow = 3001;
constexpr char kUnrankedIcon[] = "Assets/GameAssets/UI/Texture/Combat/Ranking_Conbat_101.png";

/// Visits the entries whose attribute is in the mask, lowest bit first. Bits 0 and 1 stand for no attribute.
template <class Value, class Visit>
void ForAttributesIn(int mask, const OrderedMap<AttackAttr, Value>& values, Visit visit) {
    // The loop stops once no higher bit is left: a mask of 36 (Ice is bit 2, Wind bit 5) visits
    // those two and ends at 6, as 36 >> 6 is 0. A negative mask visits nothing, since its shifts
    // never rise above 0.
    for (int attr = ToInt(AttackAttr::Ice); (mask >> attr) > 0; ++attr) {
        if (!(mask & AttackAttrBit(attr))) continue;
        if (const Value* value = FindValue(values, static_cast<AttackAttr>(attr))) visit(*value);
    }
}

template <class Visit>
void ForEachRecord(Visit visit) {
    for (const auto& [uid, record] : BattleCharacterDataMgr::playerDict) visit(*record, true);
    for (const auto& [uid, records] : BattleCharacterDataMgr::mercenaryDict) {
        for (const auto& record : records) visit(*record, false);
    }
}

/// Empty where it is the local player.
std::string WallOwnerUid() {
    if (BattleMain::curBattleMode == BattleMode::TeamElite) return BattleLaunchState::bestWallFightValUid;
    if (BattleMain::curBattleMode == BattleMode::SLGPVPPlayBack) return BattleLaunchState::slgPlayBackUid;
    return {};
}

}  // namespace

void BattleDynamic::AddAttrDynamicDeltaStaticSaveData(SkillID skill, SkillAttrDeltaId id, SkillItemID item,
                                                      float value) {
    std::vector<Delta>& deltas = attrDynamicDeltaStaticSaveDict[skill];
    // Both the id and the item must match, so a repeated delta grows one entry (0.1 and then 0.2
    // leave 0.3), while the same id on another item gets its own.
    const auto same = std::ranges::find_if(deltas, [&](const Delta& d) { return d.id == id && d.skillItemID == item; });
    if (same == deltas.end()) {
        deltas.push_back({id, item, value});
    } else {
        same->value += value;
    }
}

void BattleCharacterData::OnInit(const BattleSaveData* saveData) {
    // Saved skills replace the list, whereas the default skill is appended to what is already
    // there.
    if (saveData) {
        initialSkills.clear();
        for (const SkillSaveData& skill : saveData->skillSaveDatas) initialSkills.push_back(skill.skillID);
    } else if (defaultSkill != SkillID::None) {
        initialSkills.push_back(defaultSkill);
    }
}

void BattleCharacterData::OnUpdate() {
    // The last step can carry the time below 0, so what counts as run out is 0 or less, not
    // exactly 0.
    if (remainInvinceTime > 0) remainInvinceTime -= TimeUtils::deltaTime;
}

// A fresh record in place of the old one also does the `OnDestroy` of its `BattleDynamic` (the saved deltas go) and of
// its `BattleSpecialCondition` (the revival values go back to 0).
void BattleCharacterData::OnDestroy() {
    BattleCharacterData fresh;
    // Only the `BattleLoadout` part is carried over; every other field takes its default. A new
    // field that must outlast a battle therefore belongs in that base.
    static_cast<BattleLoadout&>(fresh) = *this;
    fresh.curPassBattleLevel = 0;
    *this = std::move(fresh);
}

int BattleCharacterData::GetTotalAttackVal(int attackAttrs, SkillID skillID) const {
    // The skill's bonus and those of the attributes compete and do not add up: 30 for the skill,
    // 50 for Fire and 20 for Ice give 50. Starting from at least 0, a negative bonus never lowers
    // the attack.
    int bonus = skillID == SkillID::None ? 0 : std::max(ValueOr(skillAttackDict, skillID), 0);
    ForAttributesIn(attackAttrs, attrAttackDict, [&](int value) { bonus = std::max(bonus, value); });
    // Summed in double and saturated, so that a huge bonus gives the highest attack rather than a negative one.
    const double base = static_cast<double>(attackVal) + bonus;
    // The chip factor works on attack and bonus together, while `chipOriginalAttack` is added
    // unscaled: a base of 150, a factor of 0.2 and an original attack of 10 make 150 + 30 + 10 =
    // 190.
    return Saturate(base + Saturate(static_cast<float>(base) * chipAttackFactor) + chipOriginalAttack);
}

float BattleCharacterData::GetChipAttrDelta(int attackAttrs) const {
    float sum = 0;
    // Unlike the attack bonuses, these rates add up: a hit of two attributes with 0.1 and 0.2 gets
    // 0.3.
    ForAttributesIn(attackAttrs, chipAttrDeltaDict, [&](float value) { sum += value; });
    return sum;
}

std::string BattleCharacterData::GetRankIconPath() const {
    if (!roleInfo) return {};
    const int64_t best = roleInfo->bestfightvalue();
    const std::string icon = ports::RankIconOfFightValue(best);
    // The unranked icon stands in only for a best value of 0; any other value without an icon
    // yields an empty path.
    return icon.empty() && best == 0 ? kUnrankedIcon : icon;
}

int BattleCharacterData::GetSkillLv(SkillID skill) const { return ValueOr(skillLvDict, skill); }

void BattleCharacterData::SetSkillLv(const std::string& playerUid, SkillID skill, int level) {
    skillLvDict[skill] = level;
    for (const auto& row : Configs::SkillLevel()) {
        // Rows accumulate: level 3 parses the rows of levels 1, 2 and 3. A second call parses the
        // lower rows again, so it is not a way to add just one level.
        if (row.SkillID == ToInt(skill) && row.Levels <= level) {
            BattleConditionParser::Parser(playerUid, row.LevelUpAttribute);
        }
    }
}

void BattleCharacterData::SetCombatSkillLv(const std::string& playerUid, SkillID skill, int stars) {
    skillLvDict[skill] = stars;
    combatSkillList.push_back(skill);
    for (const auto& row : Configs::BattleSkillLevel()) {
        // Only the row of the exact star count is parsed, so that row has to carry the whole
        // effect; rows of fewer stars add nothing here.
        if (row.BattleSkillID == ToInt(skill) && row.Stars == stars) {
            BattleConditionParser::Parser(playerUid, row.StarLevelUpActiveAttribute);
        }
    }
}

void BattleCharacterData::OnHeroUnlockNewSkill(const SkillBase& skill) {
    if (addNewKillDmgeDelta <= 0) return;
    // The first skill earns nothing: at 0.05 each, four skills give 0.15. The total is worked out
    // afresh from the list's size, so calling this twice for the same list does not count a skill
    // double.
    totalAddNewKillDmgeDelta = addNewKillDmgeDelta * static_cast<float>(skill.owner->skillComp->skillList.size() - 1);
}

void BattleCharacterData::AddSkillCondition(SkillID skill, const ConditionRow& row) {
    // The row is copied, so the record does not depend on how long the caller's row lives.
    skillConditionDict[skill].push_back(std::make_shared<ConditionRow>(row));
}

const SharedConditions* BattleCharacterData::GetSkillCondition(SkillID skill) const {
    return FindValue(skillConditionDict, skill);
}

void BattleCharacterData::AddGetSkillBuffCondition(SkillID skill, const ConditionRow& row) {
    addSkillBuffDict[skill].push_back(std::make_shared<ConditionRow>(row));
}

void BattleCharacterData::AddAdditionAttriDamage(int attribute, float rate) {
    additionAttrisDmgDict[attribute] += rate;
}

void BattleCharacterData::AddAttriDamage(int attribute, float rate) {
    // The key is the attribute's own number, such as 6 for Fire, not its mask bit;
    // `GetChipAttrDelta` turns masks into these keys.
    chipAttrDeltaDict[static_cast<AttackAttr>(attribute)] += rate;
}

int BattleCharacterData::CombatSkillEnergyMaxLimit() {
    const Configs::Array<int>& energy = Configs::BattleConfig().At(kCombatEnergyRow).ParamInt1;
    // The limit is the second number of the row, so a shorter row is refused before it is indexed.
    if (energy.Count() < 2) throw Error(fmt::format("BattleConfig row {} gives no energy limit", kCombatEnergyRow));
    return energy[1];
}

bool BattleCharacterData::IsCombatSkillEnergyFull() const {
    return combatEnergy >= static_cast<float>(CombatSkillEnergyMaxLimit());
}

void BattleCharacterData::AddCombatSkillEnergy(float amount) {
    if (amount == 0) return;
    // Gains stop at the limit and spending stops at 0: with a limit of 100, adding 20 to 90 gives
    // 100. Listeners are told even if the clamp left the value as it was.
    combatEnergy = Clamp(combatEnergy + amount, 0, static_cast<float>(CombatSkillEnergyMaxLimit()));
    EventDispatcher::Fire(kOnCombatSkillEnergyChange);
}

CharacterDataPtr BattleCharacterDataMgr::hero() { return GetBattleCharacterData(ports::Uid()); }

CharacterDataPtr BattleCharacterDataMgr::GetBattleCharacterData(const std::string& uid) {
    // An entry left empty by an interrupted add is filled as a missing one would be.
    const auto found = playerDict.find(uid);
    return found != playerDict.end() && found->second ? found->second : AddBattleCharacterData(uid);
}

CharacterDataPtr BattleCharacterDataMgr::AddBattleCharacterData(const std::string& uid) {
    if (uid.empty()) return nullptr;
    CharacterDataPtr& record = playerDict[uid];
    if (!record) {
        record = std::make_shared<BattleCharacterData>();
        record->uid = uid;
        Log::LogInfo("新增玩家数据 {0}", uid);
    }
    return record;
}

CharacterDataPtr BattleCharacterDataMgr::AddMercenaryBattleCharacterData(const std::string& ownerUid, int mercenaryId) {
    if (ownerUid.empty()) return nullptr;
    std::vector<CharacterDataPtr>& records = mercenaryDict[ownerUid];
    for (const CharacterDataPtr& record : records) {
        // Owner and mercenary id together identify a record, so adding the same mercenary again
        // returns the existing one with its state.
        if (record->mercenaryId == mercenaryId) return record;
    }
    const CharacterDataPtr& record = records.emplace_back(std::make_shared<BattleCharacterData>());
    record->uid = ownerUid;
    record->mercenaryId = mercenaryId;
    Log::LogInfo("新增佣兵数据 {0}", ownerUid);
    return record;
}

bool BattleCharacterDataMgr::IsPlayerHavePrivilegeMonthCard() {
    // One player's card is enough for the whole battle; mercenary records are not asked.
    return std::ranges::any_of(playerDict, [](const auto& entry) { return entry.second->isHavePrivilegeMonthCard; });
}

void BattleCharacterDataMgr::OnInit(const BattleSaveData* saveData) {
    // The player's record is made before the records start, so that one made only now still lists its default skill.
    const CharacterDataPtr own = hero();
    if (!own) throw Error("a battle needs a player who is logged in");
    // Mercenaries get no save data, so they start with their default skill instead of the player's
    // saved ones.
    ForEachRecord([&](BattleCharacterData& record, bool isPlayer) { record.OnInit(isPlayer ? saveData : nullptr); });

    mergeData = GetBattleCharacterData(WallOwnerUid());
    // An empty uid has no record: the wall then goes by the player's own.
    if (!mergeData) mergeData = own;
    if (mergeData->uid != own->uid) HandleBattleSpecialCondition();
}

void BattleCharacterDataMgr::HandleBattleSpecialCondition() {
    if (!mergeData) return;
    const CharacterDataPtr own = hero();
    // With no player logged in there is no record of its own to lend from.
    if (!own) return;
    // `None` matches no rule in `DoMergeSpecialCondition` and changes nothing.
    for (const auto id : {SpecialMergeCondtionID::None, SpecialMergeCondtionID::AddRevivalAbility})
        DoMergeSpecialCondition(mergeData->battleSpecialCondition, own->battleSpecialCondition, id);
}

void BattleCharacterDataMgr::DoMergeSpecialCondition(BattleSpecialCondition& merge, const BattleSpecialCondition& own,
                                                     SpecialMergeCondtionID id) {
    // A shared wall revives with the better chance of the two.
    if (id == SpecialMergeCondtionID::AddRevivalAbility && merge.RevivalAbility.chance < own.RevivalAbility.chance)
        merge.RevivalAbility = own.RevivalAbility;
}

void BattleCharacterDataMgr::OnUpdate() {
    // Only player records are updated, so a mercenary's `remainInvinceTime` does not run down
    // here.
    for (const auto& [uid, record] : playerDict) record->OnUpdate();
}

// `mergeData` is always one of the player records, so it is reset with them and not a second time.
void BattleCharacterDataMgr::OnDestroy() {
    // The reset comes before the clearing because the records are shared: a pointer still held
    // elsewhere then sees a reset record, not the last battle's values.
    ForEachRecord([](BattleCharacterData& record, bool) { record.OnDestroy(); });
    playerDict.clear();
    mercenaryDict.clear();
    mergeData = nullptr;
}

}  // namespace wk
